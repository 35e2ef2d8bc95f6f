#pragma once
// The pattern browser: pages of 30 thumbnails of the PatternList, the
// preview of CurrentPattern, and the buttons that change the list.
#include <cstdint>

#include "board/catalogue.h"
#include "patterns/pattern_record.h"

namespace briko {

// The page shown, from 1; 1 at every opening.
extern std::uint8_t PageNumber;

// Menu choice 1. Starts on a black screen with the pointer hidden; returns
// after Exit with the pattern file written, the pointer hidden and the
// browser still showing.
void RunPatternBrowser();

// The record whose slot click box on the shown page holds the point, or none.
PatternRecord* PatternAt(int x, int y);

// The 30 slots of the page: thumbnails, and squares of colour 7 past the end.
void DrawPage(std::uint8_t page);
// CurrentPattern at the preview place; an empty one draws nothing.
void DrawPreview();
void DrawBrowser();

// Waits for one click and gives the orientation button under it, or 0. The
// click is left set: the next poll recomputes it.
Orientation ChooseOrientation();

}  // namespace briko
