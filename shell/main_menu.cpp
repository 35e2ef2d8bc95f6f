/*
 * Shows the menu picture and turns a mouse click into a choice, waiting again after each click
 * that misses.
 */
#include "shell/main_menu.h"

#include "mouse/mouse.h"
#include "screen/screen.h"

namespace briko {

MenuChoice MenuAreaAt(int x, int y) {
  // Index 0 gives choice 1, which leaves 0 free to mean a miss.
  for (std::size_t i = 0; i < MenuAreas.size(); ++i)
    if (MenuAreas[i].Holds(x, y)) return static_cast<MenuChoice>(i + 1);
  return 0;
}

MenuChoice MainMenu(Palette& palette) {
  FadeOut();
  ShowPicture("MENU.PIC", "MENU.PAL", palette);
  Mouse.ShowPointer();
  MenuChoice choice = 0;
  while (choice == 0) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    Mouse.WaitForClick(x, y);
    choice = MenuAreaAt(x, y);
  }
  FadeOut();
  Mouse.HidePointer();
  return choice;
}

}  // namespace briko
