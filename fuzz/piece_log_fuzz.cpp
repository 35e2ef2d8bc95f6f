// A piece log from anywhere, replayed by play mode ("-r") with the
// demonstration's patterns until the log or the well ends; then the closing
// click.
#include <filesystem>

#include "fonts/bitmap_font.h"
#include "fuzz/fuzz_machine.h"
#include "modes/piece_log.h"
#include "modes/play_mode.h"
#include "patterns/pattern_file.h"
#include "platform/services/services.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace briko;
  fuzz::EnterWorkDirectory();
  // Without the demonstration's pattern file the seed patterns stand in.
  if (!std::filesystem::exists(PatternFileName))
    std::filesystem::copy_file(BRIKO_FUZZ_CORPUS_DIR "/pattern_file/all-orientations", PatternFileName);
  fuzz::FreshMachine();
  if (!fuzz::RunUntilStop([] {
        LoadPatterns();
        StartFonts();
      }))
    std::abort();
  static char program[] = "briko";
  static char replay[] = "-r";
  static char* argv[] = {program, replay, nullptr};
  SetCommandLine(2, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briko;
  fuzz::FreshMachine("click 0 0\n");
  fuzz::PutFile(std::string(PieceLogName), data, size);
  fuzz::RunUntilStop(PlayMode);
  // A stop inside the game leaves the log open, as the program's end would.
  if (PieceLog.fd >= 0) CloseRecordFile(PieceLog);
  return 0;
}
