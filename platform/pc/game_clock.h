#pragma once
// The game's own time in the window: real time run faster by the speed the
// user chose with the fast-forward key. Every wait of the game (delays, the
// retrace, the fades) runs by it; the window's own frames and input do not.
// Pure arithmetic in microseconds, no window library.
#include <cstdint>
#include <string>

namespace briko {

class GameClock {
 public:
  // The speeds in the order the key cycles them; 0 is as fast as possible.
  static constexpr int Speeds[] = {1, 2, 4, 8, 0};

  int Speed() const { return Speeds[speedIndex]; }
  // The next speed, from the real time given on; the game's time goes on
  // from where it stands, without a jump.
  void NextSpeed(std::uint64_t realUs);

  // The game's time at a real time (never earlier than at the last change).
  std::uint64_t Now(std::uint64_t realUs) const;
  // The real time at which the game's time reaches `gameUs`: `realUs`
  // itself when it has already.
  std::uint64_t RealAt(std::uint64_t gameUs, std::uint64_t realUs) const;

  // As fast as possible, the game's waits are over at once: its time jumps
  // to their end and runs on from there as real time does.
  bool SkipsWaits() const { return Speed() == 0; }
  void JumpTo(std::uint64_t gameUs, std::uint64_t realUs);

 private:
  std::uint64_t Factor() const { return Speed() == 0 ? 1 : static_cast<std::uint64_t>(Speed()); }
  void Anchor(std::uint64_t gameUs, std::uint64_t realUs);

  int speedIndex = 0;
  std::uint64_t gameAtAnchor = 0;
  std::uint64_t realAtAnchor = 0;
};

// The window's title for a speed: "briko" at 1x, the speed beside it else.
std::string SpeedTitle(int speed);

}  // namespace briko
