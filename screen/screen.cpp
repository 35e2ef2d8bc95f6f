#include "screen/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/pc.h"
#include "platform/services/services.h"

namespace briko {

Picture* BackBuffer = nullptr;
std::int16_t DrawColour = 0;

namespace {

// Only the fades use these, so a fade needs no memory of its own.
Palette FadeWork{};
Palette FadeTarget{};

constexpr int FadedBytes = 765;  // colours 0 to 254; colour 255 is never faded

// The Cyrillic messages in code page 866.
constexpr char LoadingMessage[] = "\xA7\xA0\xA3\xE0\xE3\xA6\xA0\xA5\xAC\xE1\xA8...";
constexpr char NoMemoryMessage[] = "\xAD\xA5\xA4\xAE\xE1\xE2\xA0\xE2\xAE\xE7\xAD\xAE "
                                   "\xAF\xA0\xAC\xEF\xE2\xA8 1";
constexpr char FileNotFoundMessage[] = "\x94\xA0\xA9\xAB \xAD\xA5 \xAD\xA0\xA9\xA4\xA5\xAD ";

// The first record of the file into the destination, or the report of a
// missing file and the stop.
void LoadRecord(std::string_view fileName, void* destination, std::size_t size) {
  RecordFile file;
  if (OpenRecordFile(file, fileName, size) != 0) {
    SetTextMode();
    ConsoleWrite(Bell);
    ConsoleWrite(FileNotFoundMessage);
    ConsoleWrite(fileName);
    ConsoleEndLine();
    StopProgram(FailureExitCode);
  }
  ReadRecord(file, destination);
  CloseRecordFile(file);
}

void WaitForRetraceStart() {
  while (pc::InPort(pc::InputStatus1Port) & pc::RetraceBit) {
  }
  while (!(pc::InPort(pc::InputStatus1Port) & pc::RetraceBit)) {
  }
}

// Colours 0 to 254 of FadeWork, each announced on the index port.
void WriteFadeWork() {
  for (int i = 0; i < 255; ++i) {
    pc::OutPort(pc::DacWriteIndexPort, static_cast<std::uint8_t>(i));
    for (int c = 0; c < 3; ++c) pc::OutPort(pc::DacDataPort, FadeWork[3 * i + c]);
  }
}

}  // namespace

void SetGraphicsMode() { pc::SetVideoMode(pc::GraphicsMode); }

void SetTextMode() { pc::SetVideoMode(pc::TextMode); }

void LoadPicture(std::string_view fileName) { LoadRecord(fileName, BackBuffer->data(), PictureBytes); }

void LoadPalette(Palette& palette, std::string_view fileName) {
  LoadRecord(fileName, palette.data(), PaletteBytes);
}

void ShowBackBuffer() { std::memcpy(pc::ScreenMemory(), BackBuffer->data(), PictureBytes); }

void ShowPicture(std::string_view pictureFile, std::string_view paletteFile, Palette& palette) {
  LoadPicture(pictureFile);
  LoadPalette(palette, paletteFile);
  ShowBackBuffer();
  FadeIn(palette);
}

void ReadPalette(Palette& palette) { pc::ReadDacBlock(0, 256, palette.data()); }

void WritePalette(const Palette& palette) { pc::SetDacBlock(0, 256, palette.data()); }

void FadeOut() {
  pc::ReadDacBlock(0, 256, FadeWork.data());
  for (int s = 64; s >= 1; --s) {
    for (int i = 0; i < FadedBytes; ++i)
      if (FadeWork[i] == s) --FadeWork[i];
    WaitForRetraceStart();
    WriteFadeWork();
  }
}

void FadeIn(const Palette& palette) {
  FadeTarget = palette;
  pc::ReadDacBlock(0, 256, FadeWork.data());
  std::memset(FadeWork.data(), 0, FadedBytes);
  for (int s = 64; s >= 1; --s) {
    for (int i = 0; i < FadedBytes; ++i)
      if (FadeTarget[i] >= s) ++FadeWork[i];
    WaitForRetraceStart();
    WriteFadeWork();
  }
}

void FillRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Only the part on the screen is drawn, and the colour is looked at only
  // when some pixel is.
  const int left = std::max<int>(x1, 0);
  const int right = std::min<int>(x2, pc::ScreenWidth - 1);
  const int top = std::max<int>(y1, 0);
  const int bottom = std::min<int>(y2, pc::ScreenHeight - 1);
  if (left > right || top > bottom) return;
  if (DrawColour < 0 || DrawColour > 255) RunTimeError(RangeError);
  std::uint8_t* screen = pc::ScreenMemory();
  for (int y = top; y <= bottom; ++y)
    std::memset(screen + y * pc::ScreenWidth + left, DrawColour, static_cast<std::size_t>(right - left + 1));
}

void StartScreen() {
  ConsoleWrite(LoadingMessage);
  ConsoleEndLine();
  BackBuffer = static_cast<Picture*>(TryAllocateBlock(PictureBytes));
  if (!BackBuffer) {
    ConsoleWrite(Bell);
    ConsoleWrite(NoMemoryMessage);
    ConsoleEndLine();
    StopProgram(FailureExitCode);
  }
}

}  // namespace briko
