#pragma once
// The game loop behind PlayGame, for any placement choice: the game step of
// play mode, unseen.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "modes/game_step.h"
#include "modes/piece_log.h"
#include "platform/services/random.h"
#include "platform/files/whole_file.h"
#include "workbench/evaluate.h"

namespace briko::workbench {

namespace detail {
struct LogBytes {
  const std::vector<std::uint8_t>& bytes;
  std::size_t next = 0;

  bool AtEnd() const { return next >= bytes.size(); }
  std::uint8_t Read() { return bytes[next++]; }
};

// [streamed-log] A log file read a buffer at a time, so that a game of any
// length takes the same memory. One that cannot be read on ends the game
// as its end does.
class LogFile {
 public:
  explicit LogFile(const std::string& name) {
    std::string unused;
    fd_ = OpenReadableFile(name, unused);
  }
  ~LogFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool AtEnd() {
    if (next_ < size_) return false;
    ssize_t got;
    do got = fd_ < 0 ? 0 : ::read(fd_, buffer_.data(), buffer_.size());
    while (got < 0 && errno == EINTR);
    next_ = 0;
    size_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return size_ == 0;
  }
  std::uint8_t Read() { return buffer_[next_++]; }

 private:
  int fd_ = -1;
  std::array<std::uint8_t, 1 << 16> buffer_;
  std::size_t next_ = 0, size_ = 0;
};

// Whichever source the pieces come from.
template <typename Log>
bool ReplayFrom(std::optional<Log>& log, Orientation& o) {
  return !log || ReplayPieceFrom(*log, o);
}
}  // namespace detail

template <typename Choose>
GameResult PlayGameWith(int patternCount, GameSource source, long maxPieces, Choose&& choose) {
  GameResult result;
  result.decisions.assign(static_cast<std::size_t>(patternCount), 0);
  RandomGenerator random;
  random.Seed(source.seed);
  std::optional<detail::LogBytes> log;
  if (source.log != nullptr) log.emplace(detail::LogBytes{*source.log});
  std::optional<detail::LogFile> logFile;
  if (source.logFile != nullptr) logFile.emplace(*source.logFile);
  Well& well = result.well;
  ResetWell(well);

  while (true) {
    if (result.pieces >= maxPieces) {
      result.end = GameEnd::PieceLimit;
      break;
    }
    Orientation o = 0;
    const auto replay = [&](Orientation& piece) {
      return detail::ReplayFrom(log, piece) && detail::ReplayFrom(logFile, piece);
    };
    if (!NextPiece(random, o, [](PieceType, Orientation) {}, replay)) {
      result.end = GameEnd::LogEnded;
      break;
    }
    const PieceOutcome outcome = PlayOnePiece(o, well, &result.score, choose, Unshown{});
    if (!outcome.entered) {
      result.end = GameEnd::WellFull;
      break;
    }
    ++result.pieces;
    if (outcome.choice.patternIndex < 0)
      ++result.straightDrops;
    else
      ++result.decisions[static_cast<std::size_t>(outcome.choice.patternIndex)];
    result.rows += outcome.rows;
  }
  return result;
}

}  // namespace briko::workbench
