/*
 * Checks the bytes that SavePatterns leaves on disk after a normal save, with an empty list, after
 * a failed write, and when RescuePatterns steps in. The file names are relative, so the fixture
 * makes a fresh temporary directory the current one, and tests can compare its full contents.
 * Failures are injected through FailWriteAfter, and the resulting stop is caught as a ProgramStop
 * or collected by RunUntilStop.
 */
#include "editor/save_patterns.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "patterns/pattern_file.h"
#include "board/well.h"
#include "patterns/pattern_list.h"
#include "platform/services/services.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

// Each test saves in a directory of its own.
class SavePatternsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char name[] = "/tmp/briko-save-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    directory_ = name;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    current_ = CurrentPattern;
    CurrentPattern = AllocatePatternRecord();
  }
  void TearDown() override {
    // Disarms a write failure that a test may have left pending, before it can reach the next
    // test.
    FailWriteAfter(-1);
    while (PatternRecord* record = PatternListHead) {
      PatternListHead = record->next;
      ReleasePatternRecord(record);
    }
    ReleasePatternRecord(CurrentPattern);
    CurrentPattern = current_;
    // Leave the directory before deleting it, or the process would be left with a current
    // directory that no longer exists.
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
    // Byte 0 is the orientation and bytes 1 to 100 are the cells. The rest stay zero, so a link
    // written to the file would break the comparison.
    std::string bytes(PatternFileRecordBytes, '\0');
    bytes[0] = static_cast<char>(orientation);
    std::fill(bytes.begin() + 1, bytes.begin() + 101, static_cast<char>(cell));
    return bytes;
  }

  // Every name in the directory.
  static std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
  }

  // A file that cannot be opened reads as an empty string, which then fails a comparison with
  // expected records.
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
  EXPECT_EQ(Names(), std::set<std::string>{"PATTERNS.BRK"}) << "no temporary file is left";
}

TEST_F(SavePatternsTest, AnEmptyListIsOneEmptyRecordAndEmptiesCurrentPattern) {
  // Two old records are put in place to show that saving an empty list replaces them rather than
  // keeping the file.
  std::ofstream("PATTERNS.BRK", std::ios::binary) << Record(4, 2) + Record(5, 3);
  CurrentPattern->orientation = 7;
  CurrentPattern->cells.fill(CellWall);
  SavePatterns();
  // Only the orientation is cleared, from 7 to 0; the cells of CurrentPattern go into the record
  // as they were.
  EXPECT_EQ(ReadFile("PATTERNS.BRK"), Record(0, CellWall));
  EXPECT_TRUE(CurrentPattern->Empty());
  EXPECT_EQ(CurrentPattern->Cell(3, 3), CellWall);
}

TEST_F(SavePatternsTest, AFailedWriteLeavesThePreviousFileIntact) {
  const std::string previous = Record(9, 4) + Record(10, 5);
  std::ofstream("PATTERNS.BRK", std::ios::binary) << previous;
  MakeList(3);
  // The number of writes that succeed before one fails. The list is built once outside the loop,
  // so a failed save must also leave it usable for the next round.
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
    EXPECT_EQ(Names(), std::set<std::string>{"PATTERNS.BRK"}) << "no temporary file is left";
  }
}

// As the browser has it: a failed save rescues the list, and the report's
// line says where. Each rescue takes a new file.
TEST_F(SavePatternsTest, AFailedSaveWithARescueKeepsTheListInANewFileNamedInTheReport) {
  const std::string previous = Record(9, 4);
  std::ofstream("PATTERNS.BRK", std::ios::binary) << previous;
  // Occupies the first rescue name with a link to the real pattern file. The rescue has to move on
  // to number 2, and the second round, finding that taken, to number 3.
  std::filesystem::create_symlink("PATTERNS.BRK", "PATTERNS-RESCUE-1.BRK");  // never written through
  MakeList(2);
  const std::string here = std::filesystem::current_path().string();
  for (const char* rescue : {"PATTERNS-RESCUE-2.BRK", "PATTERNS-RESCUE-3.BRK"}) {
    // Set again in each round, because a rescue is used up by the stop that runs it.
    SetRescue(RescuePatterns);
    FailWriteAfter(1);
    test::Stopped stopped = test::RunUntilStop(SavePatterns);
    EXPECT_EQ(stopped.code, WriteError);
    EXPECT_THAT(stopped.out, testing::MatchesRegex("Runtime error 101 at editor/save_patterns\\.cpp:[0-9]+\\. "
                                                   "The patterns are saved in " + here + "/" + rescue + "\n"));
    // Both records are expected although the save failed after one good write, so the injected
    // failure must not carry over into the rescue's own writing.
    EXPECT_EQ(ReadFile(rescue), Record(1, 1) + Record(2, 2));
  }
  EXPECT_EQ(ReadFile("PATTERNS.BRK"), previous);
  test::Stopped again = test::RunUntilStop([] { RunTimeError(WriteError); });
  // With no rescue set, the report ends right after the line number. The RunTimeError call must
  // stay on the line directly above, because the expected number is computed from this one.
  EXPECT_THAT(again.out, testing::EndsWith(":" + std::to_string(__LINE__ - 1) + ".\n")) << "a rescue runs once";
}

}  // namespace
}  // namespace briko
