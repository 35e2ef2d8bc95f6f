#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <ostream>

#include "board/movement.h"
#include "patterns/matcher.h"
#include "workbench/evaluate.h"
#include "workbench/learned_list.h"
#include "workbench/pattern_bytes.h"

namespace briko {
namespace {

using workbench::Situation;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::filesystem::path AssetsDir = std::filesystem::path(BRIKO_SOURCE_DIR) / "assets";
const std::filesystem::path KeysFile = AssetsDir / "patterns.keys";
// Unpacked by the build from assets/strong.keys.tar.xz.
const std::filesystem::path StrongKeysFile = BRIKO_STRONG_KEYS;

// A shipped list, expanded from its compact form and linked in order.
class Library {
 public:
  explicit Library(const std::filesystem::path& keys) : text_(ReadFile(keys)) {
    std::string error;
    const auto list = workbench::ParseSituationList(text_, error);
    EXPECT_TRUE(list) << keys << ": " << error;
    if (list) list_ = *list;
    records_ = workbench::ListRecords(workbench::SituationSpace(list_.family), list_.situations);
    loaded_ = std::make_unique<workbench::LoadedPatterns>(records_);
  }

  const PatternRecord* Head() const { return loaded_->Head(); }

  std::string text_;
  workbench::SituationList list_;
  std::vector<PatternFileRecord> records_;
  std::unique_ptr<workbench::LoadedPatterns> loaded_;
};

// The default list, which also ships as the game's PATTERNS.BRK.
class ShippedLibrary : public testing::Test {
 protected:
  const PatternRecord* Head() const { return library_.Head(); }
  const Library library_{KeysFile};
  const std::vector<PatternFileRecord>& records_ = library_.records_;
};

// Both shipped lists, the default and the strong one, with the most
// patterns each may have.
struct Shipped {
  std::filesystem::path keys;
  std::size_t most;
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const Shipped& c, std::ostream* out) { *out << c.keys.filename().string(); }
class EveryLibrary : public testing::TestWithParam<Shipped> {};
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLibrary,
                         testing::Values(Shipped{KeysFile, 255u * 30u}, Shipped{StrongKeysFile, SIZE_MAX}));

// The committed text is exactly what the learner writes for its list, and
// the list has the learner's shape: every situation of its family once,
// with the row-filling ones seen among them when the family has them, then
// every catch-all. The default is small enough for the browser's 255 pages
// of 30.
TEST_P(EveryLibrary, IsALearnedListInTheLearnersOwnForm) {
  const Library library(GetParam().keys);
  const workbench::SituationList& list = library.list_;
  EXPECT_EQ(workbench::SituationListText(list), library.text_);
  EXPECT_LE(list.situations.size(), GetParam().most);
  const workbench::SituationSpace space(list.family);
  const std::vector<Situation> all = space.All();
  const std::vector<Situation> catchAlls = workbench::CatchAlls();
  ASSERT_GE(list.situations.size(), all.size() + catchAlls.size());
  const auto split = list.situations.end() - static_cast<long>(catchAlls.size());
  std::set<Situation> ordinary, filling;
  for (auto s = list.situations.begin(); s != split; ++s) {
    EXPECT_TRUE(!s->FillsRows() || workbench::SituationSpace::RowsFit(*s));
    (s->FillsRows() ? filling : ordinary).insert(*s);
  }
  EXPECT_EQ(ordinary, std::set<Situation>(all.begin(), all.end()));
  EXPECT_EQ(ordinary.size() + filling.size(), static_cast<std::size_t>(split - list.situations.begin())) << "each once";
  EXPECT_EQ(!filling.empty(), list.family.filledRows);
  EXPECT_EQ(std::set<Situation>(split, list.situations.end()), std::set<Situation>(catchAlls.begin(), catchAlls.end()));
}

// Every piece finds a pattern, so none falls straight into the middle.
TEST_P(EveryLibrary, NoPieceOfAGameDropsStraight) {
  const Library library(GetParam().keys);
  const PatternSet set(library.Head());
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    const workbench::GameResult game = workbench::PlayGame(set, {seed, nullptr}, 3000);
    EXPECT_GT(game.pieces, 0) << "seed " << seed;
    EXPECT_EQ(game.straightDrops, 0) << "seed " << seed;
  }
}

// The build expands the strong list into STRONG.BRK beside the game.
TEST(StrongLibrary, TheBuildExpandsItBesideTheGame) {
  const Library library(StrongKeysFile);
  std::string error;
  const auto made = workbench::ReadPatternFile(std::filesystem::path(BRIKO_GAME_DIR) / "STRONG.BRK", error);
  ASSERT_TRUE(made) << error;
  EXPECT_EQ(*made, library.records_);
}

// Wells drawn as rows of '#' and '.', the top row given first and resting on
// the floor; the game's own matcher places the piece.
struct Case {
  const char* what;
  Orientation drawn;
  std::vector<const char*> rows;
  int column, row;
  Orientation orientation;
};

Placement Place(const PatternRecord* head, const Case& c, Well& well) {
  ResetWell(well);
  const int top = 21 - static_cast<int>(c.rows.size());
  for (std::size_t r = 0; r < c.rows.size(); ++r)
    for (int column = 1; column <= 10; ++column)
      if (c.rows[r][column - 1] == '#') well(column, top + static_cast<int>(r)) = CellBlock;
  EXPECT_TRUE(PlacePiece(SpawnColumn(c.drawn), 1, c.drawn, well));
  return ChoosePlacement(head, c.drawn, well);
}

TEST_F(ShippedLibrary, FillsTheObviousPlace) {
  const Case cases[] = {
      {"a straight piece stands in the one deep shaft", 1,
       {"#########.", "#########.", "#########.", "#########."}, 10, 17, 2},
      {"a square fills the two-wide pit", 19, {"####..####", "####..####"}, 5, 19, 19},
      {"a flat straight piece lies in the four-wide gap at the wall", 2, {"....######"}, 1, 20, 1},
      {"a T fills the notch of its shape", 15, {"###...####", "####.#####"}, 4, 19, 17},
  };
  for (const Case& c : cases) {
    Well well;
    const Placement p = Place(Head(), c, well);
    EXPECT_NE(p.pattern, nullptr) << c.what;
    EXPECT_EQ(p.column, c.column) << c.what;
    EXPECT_EQ(p.row, c.row) << c.what;
    EXPECT_EQ(p.orientation, c.orientation) << c.what;
  }
}

// [keep-user-patterns] The build's step makes PATTERNS.BRK from the
// committed list when the game directory has none, and leaves one that is
// there alone.
TEST_F(ShippedLibrary, TheBuildMakesItOnlyWhereThereIsNone) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "briko_library_install";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "PATTERNS.BRK";
  const std::string command = std::string("\"") + BRIKO_CMAKE + "\" -DEXPANDER=\"" + BRIKO_PATTERNS_TOOL +
                              "\" -DKEYS=\"" + KeysFile.string() + "\" -DPATTERNS=\"" + file.string() + "\" -P \"" +
                              BRIKO_SOURCE_DIR + "/assets/install_patterns.cmake\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string error;
  const auto made = workbench::ReadPatternFile(file, error);
  ASSERT_TRUE(made) << error;
  EXPECT_EQ(*made, records_);

  const std::string users = std::string(109, '\x13');
  { std::ofstream(file, std::ios::binary) << users; }
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadFile(file), users);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace briko
