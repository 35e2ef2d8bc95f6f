#pragma once
// Bringing up one of the editor's two pictures.
#include <string_view>

namespace briko {

// Loads the picture and its palette, copies the picture to the screen and
// fades in from black. Nothing is faded out first.
void ShowPictureFadingIn(std::string_view pictureFile, std::string_view paletteFile);

}  // namespace briko
