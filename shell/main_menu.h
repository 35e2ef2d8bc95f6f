#pragma once
#include <array>
#include <cstdint>

#include "screen/click_area.h"
#include "screen/screen.h"

namespace briko {

using MenuChoice = std::int16_t;  // 1 editor, 2 debug mode, 3 play mode, 4 exit
constexpr MenuChoice ChoosePatternEditor = 1;
constexpr MenuChoice ChooseDebugMode = 2;
constexpr MenuChoice ChoosePlayMode = 3;
constexpr MenuChoice ChooseExit = 4;

// The four areas of the menu picture, in the order they are tested.
constexpr std::array<ClickArea, 4> MenuAreas = {{
    ClickArea::Between(92, 5, 199, 47),     // pattern editor: x 93 to 198, y 6 to 46
    ClickArea::Between(74, 54, 226, 104),   // debug mode:     x 75 to 225, y 55 to 103
    ClickArea::Between(100, 112, 184, 156), // play mode:      x 101 to 183, y 113 to 155
    ClickArea::Between(98, 156, 178, 190),  // exit:           x 99 to 177, y 157 to 189
}};

// The area that holds a click at (x, y) of the screen, or 0.
MenuChoice MenuAreaAt(int x, int y);

// Shows the menu in the palette it loads, waits for a click in one of its
// areas, fades out and gives the area's number.
MenuChoice MainMenu(Palette& palette);

}  // namespace briko
