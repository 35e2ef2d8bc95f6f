#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/record_file.h"
#include "platform/stop.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

namespace fs = std::filesystem;

class RecordFiles : public testing::Test {
 protected:
  void TearDown() override { FailWriteAfter(-1); }
  static void Write(const std::string& name, const std::string& bytes) { test::ScratchDirectory::Write(name, bytes); }
  static std::string Read(const std::string& name) { return test::ScratchDirectory::Read(name); }
  // Runs the action, which must stop with a run-time error report.
  static int StopCode(const std::function<void()>& action) {
    test::Stopped stopped = test::RunUntilStop(action);
    EXPECT_THAT(stopped.out, testing::MatchesRegex("Runtime error [0-9]+ at [a-z_/]+\\.cpp:[0-9]+\\.\n"));
    return stopped.code;
  }
  test::ScratchDirectory scratch_;
};

TEST_F(RecordFiles, OpenGivesTheSystemsErrorNumberForAMissingFile) {
  RecordFile f;
  EXPECT_EQ(OpenRecordFile(f, "NONE.BIN", 10), ENOENT);
}

TEST_F(RecordFiles, ReadsWholeRecordsUntilTheEnd) {
  Write("A.BIN", "abcdef");
  RecordFile f;
  ASSERT_EQ(OpenRecordFile(f, "A.BIN", 3), 0);
  char buffer[3];
  EXPECT_FALSE(AtEndOfFile(f));
  ReadRecord(f, buffer);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  ReadRecord(f, buffer);
  EXPECT_EQ(std::string(buffer, 3), "def");
  EXPECT_TRUE(AtEndOfFile(f));
  CloseRecordFile(f);
}

TEST_F(RecordFiles, APartialLastRecordIsNotTheEndAndCannotBeRead) {
  Write("A.BIN", "abcd");
  RecordFile f;
  ASSERT_EQ(OpenRecordFile(f, "A.BIN", 3), 0);
  char buffer[3];
  ReadRecord(f, buffer);
  EXPECT_FALSE(AtEndOfFile(f));
  EXPECT_EQ(StopCode([&] { ReadRecord(f, buffer); }), ReadError);
}

TEST_F(RecordFiles, CreateEmptiesAnExistingFile) {
  Write("A.BIN", "old contents");
  RecordFile f;
  ASSERT_EQ(CreateRecordFile(f, "A.BIN", 2), 0);
  WriteRecord(f, "xy");
  CloseRecordFile(f);
  EXPECT_EQ(Read("A.BIN"), "xy");
}

TEST_F(RecordFiles, WritingToAFileThatFailedToCreateIsFileNotOpen) {
  RecordFile f;
  EXPECT_NE(CreateRecordFile(f, "no/such/dir/A.BIN", 1), 0);
  EXPECT_EQ(StopCode([&] { WriteRecord(f, "x"); }), FileNotOpen);
}

TEST_F(RecordFiles, ReplacingWriteLeavesTheOldFileWhenAWriteFails) {
  Write("P.BRK", "the user's patterns");
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
  FailWriteAfter(1);
  WriteRecord(f, "1234");
  EXPECT_EQ(StopCode([&] { WriteRecord(f, "5678"); }), WriteError);
  EXPECT_EQ(Read("P.BRK"), "the user's patterns");
  EXPECT_FALSE(fs::exists("P.BRK.new"));
}

TEST_F(RecordFiles, AReplacementGivenUpBeforeCloseIsThrownAway) {
  Write("P.BRK", "old");
  {
    RecordFile f;
    ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
    WriteRecord(f, "1234");
  }  // as when a stop unwinds past the save
  EXPECT_EQ(Read("P.BRK"), "old");
  EXPECT_FALSE(fs::exists("P.BRK.new"));
}

TEST_F(RecordFiles, ReplacingWriteTakesEffectAtClose) {
  Write("P.BRK", "old");
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
  WriteRecord(f, "1234");
  EXPECT_EQ(Read("P.BRK"), "old");
  CloseRecordFile(f);
  EXPECT_EQ(Read("P.BRK"), "1234");
  EXPECT_FALSE(fs::exists("P.BRK.new"));
}

}  // namespace
}  // namespace briko
