#pragma once
// The program's main routine: start-up order, graphics, title, menu, exit.
#include "screen/screen.h"

namespace briko {

extern Palette SavedTextPalette;
extern Palette CurrentPalette;
extern bool QuitRequested;

void StartModules();
void EnterGraphics();
void ShowTitle();
void RunMenuLoop();
void ExitToText();

// All of the above in order; returns when the user chose exit.
void RunBriko();

}  // namespace briko
