// The pattern file as anyone may have left it: loaded at start-up, shown as
// browser pages, and searched by the matcher for every orientation in a few
// wells.
#include <cstdlib>

#include "board/movement.h"
#include "board/well_drawing.h"
#include "editor/pattern_browser.h"
#include "fuzz/fuzz_machine.h"
#include "patterns/matcher.h"
#include "patterns/pattern_file.h"
#include "patterns/pattern_list.h"

namespace briko {
namespace {

// Empty; a ragged stack with holes; a well full to row 3 but for column 10.
Well TestWell(int kind) {
  Well well;
  ResetWell(well);
  for (int c = 1; c <= 10; ++c) {
    const int top = kind == 1 ? 21 - (c * 7 % 9) : kind == 2 ? (c == 10 ? 21 : 3) : 21;
    for (int r = top; r <= 20; ++r)
      if (kind != 1 || (c + r) % 5 != 0) well(c, r) = CellBlock;
  }
  return well;
}

void SearchEveryOrientation() {
  for (int kind = 0; kind < 3; ++kind) {
    for (Orientation o = 1; o <= OrientationCount; ++o) {
      Well well = TestWell(kind);
      if (!PlacePiece(SpawnColumn(o), 1, o, well)) continue;
      const Placement placement = ChoosePlacement(o, well);
      // Whatever the file held, the piece keeps its type and lands in the playfield.
      if (!KnownOrientation(static_cast<std::uint8_t>(placement.orientation)) ||
          TypeOf(placement.orientation) != TypeOf(o) || placement.column < 1 || placement.column > 10 ||
          placement.row < 1 || placement.row > 20)
        std::abort();
    }
  }
}

}  // namespace
}  // namespace briko

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  briko::fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briko;
  fuzz::FreshMachine();
  fuzz::PutFile(std::string(PatternFileName), data, size);
  if (fuzz::RunUntilStop(LoadPatterns)) {
    ColourSet = 0;
    fuzz::RunUntilStop([] {
      for (std::uint8_t page = 1; page <= 3; ++page) DrawPage(page);
      SearchEveryOrientation();
    });
  }
  fuzz::ReleasePatternList();
  return 0;
}
