/*
 * Chains the screen calls: both files are loaded before the back buffer is shown and faded in.
 */
#include "editor/editor_screen.h"

#include "screen/screen.h"

namespace briko {

void ShowPictureFadingIn(std::string_view pictureFile, std::string_view paletteFile) {
  Palette palette;
  LoadPicture(pictureFile);
  LoadPalette(palette, paletteFile);
  ShowBackBuffer();
  FadeIn(palette);
}

}  // namespace briko
