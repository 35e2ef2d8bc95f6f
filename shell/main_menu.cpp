/*
 * Shows the menu picture and turns mouse clicks into a choice, polling until one hits an area.
 */
#include "shell/main_menu.h"

#include "mouse/mouse.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace briko {

MenuChoice MenuAreaAt(int x, int y) {
  for (std::size_t i = 0; i < MenuAreas.size(); ++i)
    if (MenuAreas[i].Holds(x, y)) return static_cast<MenuChoice>(i + 1);
  return 0;
}

MenuChoice MainMenu() {
  FadeOut();
  ShowPicture("MENU.PIC", "MENU.PAL", CurrentPalette);
  Mouse.ShowPointer();
  MenuChoice choice = 0;
  while (choice == 0) {
    do {
      Mouse.PollMouse();
    } while (!Mouse.LeftClick);
    // The click is used up here; a miss gives 0 and the wait starts over.
    Mouse.LeftClick = false;
    // Mouse.X counts two steps per screen column: 300 is column 150.
    choice = MenuAreaAt(Mouse.X / 2, Mouse.Y);
  }
  FadeOut();
  Mouse.HidePointer();
  return choice;
}

}  // namespace briko
