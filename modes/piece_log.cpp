#include "modes/piece_log.h"

#include <cstdint>

#include "platform/services.h"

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

}  // namespace

void StartPieceLog() {
  RecordingLog = OnlyArgumentIs("-s");
  if (RecordingLog) static_cast<void>(CreateRecordFile(PieceLog, PieceLogName, PieceLogRecordBytes));
  ReplayingLog = OnlyArgumentIs("-r");
  if (ReplayingLog && OpenRecordFile(PieceLog, PieceLogName, PieceLogRecordBytes) != 0)
    ReplayingLog = false;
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
