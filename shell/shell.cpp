/*
 * Takes the program from start-up to the return to text mode, with RunBriko calling the steps in
 * the order they stand here. CurrentPalette is filled for the title and then handed to each round
 * of the menu, which loads its own colours into it.
 */
#include "shell/shell.h"

#include "editor/pattern_browser.h"
#include "fonts/bitmap_font.h"
#include "modes/debug_mode.h"
#include "modes/play_mode.h"
#include "mouse/mouse.h"
#include "patterns/pattern_file.h"
#include "patterns/pattern_list.h"
#include "platform/services/services.h"
#include "shell/key_code.h"
#include "shell/main_menu.h"

namespace briko {

Palette SavedTextPalette{};
Palette CurrentPalette{};
bool QuitRequested = false;

namespace {
constexpr char MouseNotInstalled[] = "Mouse not installed!";
}

void StartModules() {
  LoadPatterns();
  ConsoleStart();
  StartScreen();
  StartFonts();
  StartMouse();
  StartCurrentPattern();
  SeedRandomFromClock();
}

void EnterGraphics() {
  // Must come before FadeOut, since ExitToText fades in to this palette.
  ReadPalette(SavedTextPalette);
  FadeOut();
  SetGraphicsMode();
  Mouse.Init(10, 10);
  if (!Mouse.Installed) {
    // The menu can be answered only by clicks, so the program stops here, back in text mode first
    // so that the message can be read.
    SetTextMode();
    ConsoleWrite(Bell);
    ConsoleWrite(MouseNotInstalled);
    ConsoleEndLine();
    StopProgram(FailureExitCode);
  }
}

void ShowTitle() {
  LoadPicture("TITLE.PIC");
  LoadPalette(CurrentPalette, "TITLE.PAL");
  WritePalette(CurrentPalette);
  FadeOut();
  ShowBackBuffer();
  FadeIn(CurrentPalette);
  ReadKeyCode();  // any key; its code is not used
  FadeOut();
}

void RunMenuLoop() {
  // Cleared so that a second call does not return at once.
  QuitRequested = false;
  while (!QuitRequested) {
    switch (MainMenu(CurrentPalette)) {
      case ChoosePatternEditor:
        RunPatternBrowser();
        break;
      case ChooseDebugMode:
        DebugMode();
        break;
      case ChoosePlayMode:
        PlayMode();
        break;
      case ChooseExit:
        QuitRequested = true;
        break;
    }
  }
}

void ExitToText() {
  Mouse.Done();
  SetTextMode();
  FadeOut();
  ClearConsole();
  FadeIn(SavedTextPalette);
}

void RunBriko() {
  StartModules();
  EnterGraphics();
  ShowTitle();
  RunMenuLoop();
  ExitToText();
}

}  // namespace briko
