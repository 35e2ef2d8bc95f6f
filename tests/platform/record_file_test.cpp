/*
 * Tests files of fixed-size records: opening, reading, writing, and the replacing create, which
 * writes to a temporary file and puts it in the target's place at close. Openings report a problem
 * by their return value, while a failing read, write or replacement stops the program, and
 * StopCode catches that stop. Many tests also list the directory afterwards, to see that no
 * temporary file stays behind. The tests use relative names inside a scratch directory, and
 * TearDown resets the global write failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

#include "platform/files/record_file.h"
#include "platform/pc/stop.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

namespace fs = std::filesystem;

// The names in the directory.
std::set<std::string> NamesIn(const fs::path& directory) {
  std::set<std::string> names;
  // Links are listed under their own names and not followed; the set puts the names in a fixed
  // order for comparing.
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

class RecordFiles : public testing::Test {
 protected:
  // A count of -1 turns the forced failure off, so that it cannot reach the next test.
  void TearDown() override { FailWriteAfter(-1); }
  static void Write(const std::string& name, const std::string& bytes) { test::ScratchDirectory::Write(name, bytes); }
  static std::string Read(const std::string& name) { return test::ScratchDirectory::Read(name); }
  // Runs the action, which must stop with a run-time error report.
  static int StopCode(const std::function<void()>& action) {
    test::Stopped stopped = test::RunUntilStop(action);
    // The report must name a source file and line; the code is returned for the caller to compare.
    EXPECT_THAT(stopped.out, testing::MatchesRegex("Runtime error [0-9]+ at [a-z_/]+\\.cpp:[0-9]+\\.\n"));
    return stopped.code;
  }
  // Built before the test body and destroyed after TearDown, so the relative names hold throughout
  // the test.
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
  // The end is known right after the last whole record, without a read that fails first.
  EXPECT_TRUE(AtEndOfFile(f));
  CloseRecordFile(f);
}

TEST_F(RecordFiles, APartialLastRecordIsNotTheEndAndCannotBeRead) {
  Write("A.BIN", "abcd");
  RecordFile f;
  ASSERT_EQ(OpenRecordFile(f, "A.BIN", 3), 0);
  char buffer[3];
  ReadRecord(f, buffer);
  // One byte of the four is left, too few for a record. A loop that reads until the end therefore
  // stops with an error and does not silently drop the tail.
  EXPECT_FALSE(AtEndOfFile(f));
  EXPECT_EQ(StopCode([&] { ReadRecord(f, buffer); }), ReadError);
}

TEST_F(RecordFiles, CreateEmptiesAnExistingFile) {
  Write("A.BIN", "old contents");
  RecordFile f;
  ASSERT_EQ(CreateRecordFile(f, "A.BIN", 2), 0);
  // The length comes from the record size given at creation, 2 here, so the literal's terminating
  // zero is not written.
  WriteRecord(f, "xy");
  CloseRecordFile(f);
  EXPECT_EQ(Read("A.BIN"), "xy");
}

TEST_F(RecordFiles, WritingToAFileThatFailedToCreateIsFileNotOpen) {
  RecordFile f;
  // The failed creation is only reported; the stop comes with the first write to the file that is
  // not open.
  EXPECT_NE(CreateRecordFile(f, "no/such/dir/A.BIN", 1), 0);
  EXPECT_EQ(StopCode([&] { WriteRecord(f, "x"); }), FileNotOpen);
}

TEST_F(RecordFiles, ReplacingWriteLeavesTheOldFileWhenAWriteFails) {
  Write("P.BRK", "the user's patterns");
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
  // One more write succeeds and the next fails, so the save breaks off with a record already in
  // the temporary file.
  FailWriteAfter(1);
  WriteRecord(f, "1234");
  EXPECT_EQ(StopCode([&] { WriteRecord(f, "5678"); }), WriteError);
  EXPECT_EQ(Read("P.BRK"), "the user's patterns");
  EXPECT_EQ(NamesIn("."), std::set<std::string>{"P.BRK"}) << "no temporary file is left";
}

TEST_F(RecordFiles, AReplacementGivenUpBeforeCloseIsThrownAway) {
  Write("P.BRK", "old");
  {
    // The inner scope destroys f without a close, and its destructor has to remove the temporary
    // file.
    RecordFile f;
    ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
    WriteRecord(f, "1234");
  }  // as when a stop unwinds past the save
  EXPECT_EQ(Read("P.BRK"), "old");
  EXPECT_EQ(NamesIn("."), std::set<std::string>{"P.BRK"}) << "no temporary file is left";
}

TEST_F(RecordFiles, ReplacingWriteTakesEffectAtCloseAndKeepsTheMode) {
  Write("P.BRK", "old");
  // This is 0640, unlike the 0600 or 0644 a new file commonly gets, so finding it again shows that
  // the mode was carried over from the old file.
  constexpr fs::perms Mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions("P.BRK", Mode);
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
  WriteRecord(f, "1234");
  // Until the close, a reader of the name still sees the old contents.
  EXPECT_EQ(Read("P.BRK"), "old");
  CloseRecordFile(f);
  EXPECT_EQ(Read("P.BRK"), "1234");
  EXPECT_EQ(fs::status("P.BRK").permissions(), Mode);
  EXPECT_EQ(NamesIn("."), std::set<std::string>{"P.BRK"}) << "no temporary file is left";
}

TEST_F(RecordFiles, AReplacementThatCannotBePutInPlaceIsThrownAway) {
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
  WriteRecord(f, "1234");
  fs::create_directory("P.BRK");  // came meanwhile: the rename fails
  // Renaming a file over a directory fails with EISDIR, and the stop carries that system number as
  // its code.
  EXPECT_EQ(StopCode([&] { CloseRecordFile(f); }), EISDIR);
  EXPECT_TRUE(fs::is_directory("P.BRK"));
  EXPECT_EQ(NamesIn("."), std::set<std::string>{"P.BRK"}) << "no temporary file is left";
}


// Whatever is not a regular file is refused by every opening, and a pipe
// without a reader or writer does not hold the program.
struct SpecialFile {
  const char* name;
  // Called inside the test body, when the scratch directory exists.
  std::function<void(const std::string&)> make;
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const SpecialFile& c, std::ostream* out) { *out << c.name; }

class NotRegular : public RecordFiles, public testing::WithParamInterface<SpecialFile> {};

TEST_P(NotRegular, IsRefusedByEveryOpening) {
  GetParam().make("X.BIN");
  RecordFile f;
  EXPECT_EQ(OpenRecordFile(f, "X.BIN", 1), NotARegularFile);
  EXPECT_EQ(CreateRecordFile(f, "X.BIN", 1), NotARegularFile);
  EXPECT_EQ(CreateRecordFileReplacing(f, "X.BIN", 1), NotARegularFile);
  // After three refusals no descriptor may be left open in f.
  EXPECT_EQ(f.fd, -1);
  EXPECT_EQ(OpeningProblem(NotARegularFile), "not a regular file");
  // symlink_status looks at the link itself, so a link replaced by a regular file would be noticed
  // too.
  EXPECT_FALSE(fs::is_regular_file(fs::symlink_status("X.BIN"))) << "left as it was";
}

// The case names become part of the test names, where GoogleTest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotRegular,
    testing::Values(SpecialFile{"Directory", [](const std::string& n) { fs::create_directory(n); }},
                    SpecialFile{"Pipe", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0666), 0); }},
                    SpecialFile{"LinkToADevice", [](const std::string& n) { fs::create_symlink("/dev/zero", n); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFiles, AReadOnlyFileOpensForReading) {
  Write("A.BIN", "abc");
  // With mode 0444, an ordinary user's opening fails if it asks for writing as well.
  fs::permissions("A.BIN", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  RecordFile f;
  ASSERT_EQ(OpenRecordFile(f, "A.BIN", 3), 0);
  char buffer[3];
  ReadRecord(f, buffer);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  // The superuser passes the mode check anyway, so this write tests how the descriptor itself was
  // opened.
  EXPECT_LT(::write(f.fd, "x", 1), 0) << "opened for reading only";
  CloseRecordFile(f);
}

TEST_F(RecordFiles, ASecondWriterOfAnOpenFileIsRefusedAndSpoilsNothing) {
  RecordFile first, second;
  ASSERT_EQ(CreateRecordFile(first, "LOG", 1), 0);
  WriteRecord(first, "a");
  // The refusal must come before the file is emptied; otherwise the "a" already written would be
  // lost and the contents below would not be "ab".
  EXPECT_EQ(CreateRecordFile(second, "LOG", 1), FileInUse);
  EXPECT_EQ(OpeningProblem(FileInUse), "in use by another program");
  WriteRecord(first, "b");
  CloseRecordFile(first);
  EXPECT_EQ(Read("LOG"), "ab");
  ASSERT_EQ(CreateRecordFile(second, "LOG", 1), 0) << "free again once closed";
  CloseRecordFile(second);
  // The second creation emptied the file, now that it was allowed.
  EXPECT_EQ(Read("LOG"), "");
}

TEST_F(RecordFiles, TheTemporaryFileIsNewWithANameOfItsOwnAndLinksPlantedBesideItAreLeftAlone) {
  Write("VICTIM", "precious");
  Write("P.BRK", "old");
  fs::create_symlink("VICTIM", "P.BRK.new");           // a fixed name would write through it
  fs::create_symlink("VICTIM", "P.BRK.new-zzzzzz");    // a temporary name, but not a file a save made
  Write("P.BRK.new-Stale1", "left by a killed save");  // removed by the next save
  Write("P.BRK.new-toolong", "not such a name");
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
  // The suffix is exactly six letters or digits. "Stale1" fits that and is a regular file, so it
  // is removed; "toolong" has seven letters, and "zzzzzz" fits but is a link, so both stay.
  EXPECT_TRUE(std::regex_match(f.tempName, std::regex("P\\.BRK\\.new-[A-Za-z0-9]{6}")))
      << f.tempName;
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.tempName)));
  WriteRecord(f, "1234");
  CloseRecordFile(f);
  EXPECT_EQ(Read("P.BRK"), "1234");
  EXPECT_EQ(Read("VICTIM"), "precious");
  EXPECT_EQ(NamesIn("."),
            (std::set<std::string>{"P.BRK", "P.BRK.new", "P.BRK.new-toolong", "P.BRK.new-zzzzzz", "VICTIM"}));
  EXPECT_TRUE(fs::is_symlink("P.BRK.new"));
  EXPECT_TRUE(fs::is_symlink("P.BRK.new-zzzzzz"));
}

// A pattern file that is a link: the save goes to the file it leads to, in
// that file's directory, and keeps its mode; the link stays a link.
struct LinkCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
  std::string target;                                      // the file the save must reach
  // False for a link that leads to nothing yet: the save must create the file there.
  bool targetExists;
};
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class SaveThroughLinks : public RecordFiles, public testing::WithParamInterface<LinkCase> {};

TEST_P(SaveThroughLinks, ReachTheFileTheyLeadTo) {
  const LinkCase& c = GetParam();
  fs::create_directories("lib/deep");
  if (c.targetExists) {
    Write(c.target, "old");
    fs::permissions(c.target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  // A relative link is resolved from its own directory, so "deep/REAL.BRK" in lib/ONE leads to
  // lib/deep/REAL.BRK.
  for (const auto& [name, to] : c.links) fs::create_symlink(to, name);
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), 0);
  // A rename works only within one file system, and the target's directory may be on another than
  // the link's.
  EXPECT_EQ(fs::path(f.tempName).parent_path(), fs::path(c.target).parent_path()) << "beside the target";
  WriteRecord(f, "1234");
  CloseRecordFile(f);
  EXPECT_TRUE(fs::is_symlink("P.BRK"));
  EXPECT_EQ(Read(c.target), "1234");
  if (c.targetExists) {
    EXPECT_EQ(fs::status(c.target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  // lib/deep holds just the saved file, while lib holds the saved file and the directory deep,
  // hence 1 or 2 names.
  EXPECT_EQ(NamesIn(fs::path(c.target).parent_path()).size(), c.target.starts_with("lib/deep") ? 1u : 2u)
      << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLinks,
    testing::Values(LinkCase{"Relative", {{"P.BRK", "lib/REAL.BRK"}}, "lib/REAL.BRK", true},
                    LinkCase{"Chain", {{"P.BRK", "lib/ONE"}, {"lib/ONE", "deep/REAL.BRK"}}, "lib/deep/REAL.BRK", true},
                    LinkCase{"Dangling", {{"P.BRK", "lib/deep/NEW.BRK"}}, "lib/deep/NEW.BRK", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFiles, ALoopOfLinksIsRefused) {
  fs::create_symlink("B", "P.BRK");
  fs::create_symlink("P.BRK", "B");
  RecordFile f;
  // P.BRK and B lead to each other, so there is no target to save to, and the system's ELOOP is
  // returned without a stop.
  EXPECT_EQ(CreateRecordFileReplacing(f, "P.BRK", 4), ELOOP);
  EXPECT_EQ(OpenRecordFile(f, "P.BRK", 4), ELOOP);
}
}  // namespace
}  // namespace briko
