#include "modes/piece_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/services.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

namespace fs = std::filesystem;

class PieceLogFile : public testing::Test {
 protected:
  void TearDown() override {
    if (PieceLog.fd >= 0) CloseRecordFile(PieceLog);
    CommandLine({});
  }
  static void CommandLine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "briko");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
  }
  static void WriteLog(const std::string& bytes) { test::ScratchDirectory::Write(std::string(PieceLogName), bytes); }
  static std::string ReadLog() { return test::ScratchDirectory::Read(std::string(PieceLogName)); }
  // The orientations a replay of the log gives, until it ends.
  static std::vector<int> Replayed(const std::string& bytes) {
    WriteLog(bytes);
    CommandLine({"-r"});
    StartPieceLog();
    EXPECT_TRUE(ReplayingLog);
    std::vector<int> orientations;
    Orientation o = 0;
    while (ReplayPiece(o)) orientations.push_back(o);
    ClosePieceLog();
    return orientations;
  }
  test::ScratchDirectory scratch_;
};

TEST_F(PieceLogFile, OnlyASingleExactSwitchRecordsOrReplays) {
  struct Case {
    std::vector<std::string> arguments;
    bool recording, replaying;
  };
  const Case cases[] = {
      {{"-s"}, true, false},       {{"-r"}, false, true},       {{}, false, false},
      {{"-S"}, false, false},      {{"-R"}, false, false},      {{"-x"}, false, false},
      {{"s"}, false, false},       {{"-s "}, false, false},     {{"-s", "-s"}, false, false},
      {{"-r", "-r"}, false, false}, {{"-s", "-r"}, false, false}, {{"-x", "-s"}, false, false},
  };
  for (const Case& c : cases) {
    const std::string what = testing::PrintToString(c.arguments);
    WriteLog("\x07\x13");
    CommandLine(c.arguments);
    StartPieceLog();
    EXPECT_EQ(RecordingLog, c.recording) << what;
    EXPECT_EQ(ReplayingLog, c.replaying) << what;
    ClosePieceLog();
    // Only recording empties the log.
    EXPECT_EQ(ReadLog(), c.recording ? "" : "\x07\x13") << what;
  }
}

TEST_F(PieceLogFile, ReplayEndsAtTheEndOfTheLogOrAtAnOrientationWithoutShape) {
  using V = std::vector<int>;
  EXPECT_EQ(Replayed(""), V{});
  EXPECT_EQ(Replayed(std::string("\x07\x13\x01\x02\x02\x05", 6)), (V{19, 2, 5}));
  // A final odd byte is read as a type and ends the log.
  EXPECT_EQ(Replayed("\x07\x13\x06"), V{19});
  // The type byte is skipped; the orientation alone decides.
  EXPECT_EQ(Replayed("\x01\x13\x63\x01"), (V{19, 1}));
  // Damaged logs: the piece with no shape and everything after it are dropped.
  EXPECT_EQ(Replayed(std::string("\x07\x13\x01\x00\x07\x13", 6)), V{19});
  EXPECT_EQ(Replayed("\x07\x13\x07\x14\x07\x13"), V{19});
  EXPECT_EQ(Replayed("\x07\xff"), V{});
}

TEST_F(PieceLogFile, ReplayWithoutALogPlaysRandomPiecesAndCreatesNothing) {
  CommandLine({"-r"});
  StartPieceLog();
  EXPECT_FALSE(ReplayingLog);
  EXPECT_FALSE(fs::exists(PieceLogName));
  ClosePieceLog();  // nothing open, nothing to close
}

// Nothing waits in the program for a close: a game cut short keeps its pieces.
TEST_F(PieceLogFile, RecordedPiecesAreInTheFileWhileItIsStillOpen) {
  WriteLog("old log");
  CommandLine({"-s"});
  StartPieceLog();
  EXPECT_EQ(ReadLog(), "");
  RecordPiece(7, 19);
  EXPECT_EQ(ReadLog(), "\x07\x13");
  RecordPiece(1, 2);
  EXPECT_EQ(ReadLog(), "\x07\x13\x01\x02");
  ClosePieceLog();
  EXPECT_EQ(ReadLog(), "\x07\x13\x01\x02");
}

TEST_F(PieceLogFile, ALogThatCannotBeCreatedStopsAtTheFirstWrite) {
  fs::create_directory(PieceLogName);  // a directory cannot be opened for writing
  CommandLine({"-s"});
  StartPieceLog();  // says nothing
  EXPECT_TRUE(RecordingLog);
  const test::Stopped stopped = test::RunUntilStop([] { RecordPiece(7, 19); });
  EXPECT_EQ(stopped.code, FileNotOpen);
  EXPECT_NE(stopped.out.find("Runtime error 103 at "), std::string::npos);
}

}  // namespace
}  // namespace briko
