#include "editor/save_patterns.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "patterns/pattern_file.h"
#include "board/well.h"
#include "patterns/pattern_list.h"
#include "platform/services.h"

namespace briko {
namespace {

// Each test saves in a directory of its own.
class SavePatternsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/briko-save-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    directory_ = name;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    current_ = CurrentPattern;
    CurrentPattern = AllocatePatternRecord();
  }
  void TearDown() override {
    FailWriteAfter(-1);
    while (PatternRecord* record = PatternListHead) {
      PatternListHead = record->next;
      ReleasePatternRecord(record);
    }
    ReleasePatternRecord(CurrentPattern);
    CurrentPattern = current_;
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

  // Records of orientation 1 to count, each with every cell = orientation
  // mod 6, and links that must not reach the file.
  static void MakeList(int count) {
    PatternRecord* last = nullptr;
    for (int i = 1; i <= count; ++i) {
      PatternRecord* record = AllocatePatternRecord();
      record->orientation = static_cast<std::uint8_t>(i);
      record->cells.fill(static_cast<std::uint8_t>(i % 6));
      record->prev = last;
      (last ? last->next : PatternListHead) = record;
      last = record;
    }
  }

  static std::string Record(std::uint8_t orientation, std::uint8_t cell) {
    std::string bytes(PatternFileRecordBytes, '\0');
    bytes[0] = static_cast<char>(orientation);
    std::fill(bytes.begin() + 1, bytes.begin() + 101, static_cast<char>(cell));
    return bytes;
  }

  static std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path directory_, previous_;
  PatternRecord* current_ = nullptr;
};

TEST_F(SavePatternsTest, WritesTheListInOrderWithoutLinks) {
  MakeList(3);
  SavePatterns();
  EXPECT_EQ(ReadFile("PATTERNS.BRK"), Record(1, 1) + Record(2, 2) + Record(3, 3));
  EXPECT_FALSE(std::filesystem::exists("PATTERNS.BRK.new"));
}

TEST_F(SavePatternsTest, AnEmptyListIsOneEmptyRecordAndEmptiesCurrentPattern) {
  std::ofstream("PATTERNS.BRK", std::ios::binary) << Record(4, 2) + Record(5, 3);
  CurrentPattern->orientation = 7;
  CurrentPattern->cells.fill(CellWall);
  SavePatterns();
  EXPECT_EQ(ReadFile("PATTERNS.BRK"), Record(0, CellWall));
  EXPECT_TRUE(CurrentPattern->Empty());
  EXPECT_EQ(CurrentPattern->Cell(3, 3), CellWall);
}

TEST_F(SavePatternsTest, AFailedWriteLeavesThePreviousFileIntact) {
  const std::string previous = Record(9, 4) + Record(10, 5);
  std::ofstream("PATTERNS.BRK", std::ios::binary) << previous;
  MakeList(3);
  for (int goodWrites : {0, 1, 2}) {
    SCOPED_TRACE(goodWrites);
    FailWriteAfter(goodWrites);
    try {
      SavePatterns();
      ADD_FAILURE() << "the save went on after a failed write";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.code, WriteError);
    }
    EXPECT_EQ(ReadFile("PATTERNS.BRK"), previous);
    EXPECT_FALSE(std::filesystem::exists("PATTERNS.BRK.new"));
  }
}

}  // namespace
}  // namespace briko
