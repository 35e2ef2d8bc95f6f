/*
 * Draws repeatable pseudo-random numbers: each draw advances a 64-bit state, so equal seeds and
 * calls give equal results.
 */
#include "platform/random.h"

namespace briko {

namespace {
constexpr std::uint64_t RandomIncrement = 1442695040888963407ULL;
}  // namespace

std::uint32_t RandomGenerator::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + RandomIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by rot; the mask makes the left shift 0 when rot is 0, as a shift by 32 is
  // undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

void RandomGenerator::Seed(std::uint32_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

int RandomGenerator::Below(int n) {
  if (n <= 1) return 0;
  const auto range = static_cast<std::uint32_t>(n);
  // Values below the threshold would favour the small results.
  const std::uint32_t threshold = (0u - range) % range;
  // For n = 6 the threshold is 4: draws 0 to 3 are repeated, and the rest divide evenly by 6.
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return static_cast<int>(r % range);
  }
}

RandomGenerator& GameRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace briko
