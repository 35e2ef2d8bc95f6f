#pragma once
// The 320 by 200 256-colour screen, the back buffer, picture and palette
// files, the palette fades and filled rectangles.
#include <array>
#include <cstdint>
#include <string_view>

namespace briko {

using Palette = std::array<std::uint8_t, 768>;   // 256 x red, green, blue, 0 to 63
using Picture = std::array<std::uint8_t, 64000>;  // 200 rows of 320 pixels

constexpr int PictureBytes = 64000;
constexpr int PaletteBytes = 768;

extern Picture* BackBuffer;  // reserved at start-up, kept for the run
extern std::int16_t DrawColour;

void SetGraphicsMode();
void SetTextMode();
void LoadPicture(std::string_view fileName);
void LoadPalette(Palette& palette, std::string_view fileName);
void ShowBackBuffer();
void ReadPalette(Palette& palette);
void WritePalette(const Palette& palette);
void FadeOut();
void FadeIn(const Palette& palette);
void FillRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// A screen change: the picture into the back buffer and its palette into
// `palette`, the buffer copied to the screen, then the fade-in from black.
// Whoever wants the old screen faded out does that first.
void ShowPicture(std::string_view pictureFile, std::string_view paletteFile, Palette& palette);

// The module's start-up step: the loading line and the back buffer.
void StartScreen();

}  // namespace briko
