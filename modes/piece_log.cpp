#include "modes/piece_log.h"

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/services/services.h"

namespace briko {

bool RecordingLog = false;
bool ReplayingLog = false;
RecordFile PieceLog;

namespace {

constexpr std::size_t PieceLogRecordBytes = 1;

bool OnlyArgumentIs(std::string_view switchText) {
  return ArgumentCount() == 1 && Argument(1) == switchText;
}

void WriteByte(std::int16_t value) {
  const auto byte = static_cast<std::uint8_t>(value);
  WriteRecord(PieceLog, &byte);
}

std::uint8_t ReadByte() {
  std::uint8_t byte = 0;
  ReadRecord(PieceLog, &byte);
  return byte;
}

void SayLogProblem(std::string_view what, int status) {
  ConsoleWrite(Bell);
  ConsoleWrite(std::string(what) + std::string(PieceLogName) + ": " + OpeningProblem(status));
  ConsoleEndLine();
}

}  // namespace

void StartPieceLog() {
  RecordingLog = OnlyArgumentIs("-s");
  if (RecordingLog) {
    // [log-refused] A log that is no regular file, or that another game
    // records, is not touched; the first piece's write then stops as ever.
    if (int status = CreateRecordFile(PieceLog, PieceLogName, PieceLogRecordBytes); status != 0)
      SayLogProblem("Cannot record ", status);
  }
  ReplayingLog = OnlyArgumentIs("-r");
  if (ReplayingLog) {
    if (int status = OpenRecordFile(PieceLog, PieceLogName, PieceLogRecordBytes); status != 0) {
      ReplayingLog = false;
      // [log-refused] A log that is there but cannot be read is worth a word.
      if (status != ENOENT) SayLogProblem("Cannot read ", status);
    }
  }
}

void RecordPiece(PieceType type, Orientation o) {
  WriteByte(type);
  WriteByte(o);
}

bool ReplayPiece(Orientation& o) {
  struct OpenLog {
    bool AtEnd() { return AtEndOfFile(PieceLog); }
    std::uint8_t Read() { return ReadByte(); }
  } log;
  return ReplayPieceFrom(log, o);
}

void ClosePieceLog() {
  if (RecordingLog || ReplayingLog) CloseRecordFile(PieceLog);
}

}  // namespace briko
