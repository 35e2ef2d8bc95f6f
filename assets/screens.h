#pragma once
// The six pictures. Each file draws one and names the places that the game
// fixes on it.
#include "assets/canvas.h"
#include "assets/style.h"

namespace briko::assets {

Canvas TitleScreen(const Style& style);
Canvas MenuScreen(const Style& style);
Canvas PlayScreen(const Style& style);
Canvas DebugScreen(const Style& style);
Canvas BrowserScreen(const Style& style);     // "EDITOR.PIC"
Canvas GridEditorScreen(const Style& style);  // "CLPBOARD.PIC"

// Falling blocks for decoration: rows of cells, one letter a cell
// (P piece, B block, W wall, S solid, '.' none), 8 pixels apart.
void BlockRows(Canvas& canvas, int x, int y, std::initializer_list<const char*> rows);

}  // namespace briko::assets
