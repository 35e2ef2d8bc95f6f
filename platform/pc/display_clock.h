#pragma once
// The 70 Hz clock of the emulated display: frame k starts at k * 1000000 / 70
// microseconds, and the vertical retrace is the last millisecond of each frame.
#include <cstdint>

namespace briko {

constexpr std::uint64_t RetraceUs = 1000;

constexpr std::uint64_t FrameStartUs(std::uint64_t frame) { return frame * 1000000 / 70; }

constexpr std::uint64_t FrameOf(std::uint64_t us) {
  std::uint64_t frame = us * 70 / 1000000;
  while (FrameStartUs(frame + 1) <= us) ++frame;
  return frame;
}

constexpr std::uint64_t NextFrameUs(std::uint64_t us) { return FrameStartUs(FrameOf(us) + 1); }

constexpr bool InRetrace(std::uint64_t us) { return us >= NextFrameUs(us) - RetraceUs; }

// The next moment the retrace bit changes.
constexpr std::uint64_t NextRetraceEdgeUs(std::uint64_t us) {
  return InRetrace(us) ? NextFrameUs(us) : NextFrameUs(us) - RetraceUs;
}

}  // namespace briko
