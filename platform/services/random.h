#pragma once
// [random] The random generator (PCG32). The game draws from one module-level
// instance through SeedRandom and RandomBelow; a program that plays many
// games at once owns one instance per game.
#include <cstdint>

namespace briko {

class RandomGenerator {
 public:
  void Seed(std::uint32_t seed);

  // Uniform in 0 .. n-1, without modulo bias. Inline, so that a constant n
  // turns both remainders into multiplications: a game draws twice a piece.
  int Below(int n) {
    if (n <= 1) return 0;
    const auto range = static_cast<std::uint32_t>(n);
    // A power of two divides 2^32: every value is taken, and no division
    // is needed (the orientations of a piece type are 2 or 4).
    if ((range & (range - 1)) == 0) return static_cast<int>(Next() & (range - 1));
    // Values below the threshold would favour the small results.
    const std::uint32_t threshold = (0u - range) % range;
    for (;;) {
      const std::uint32_t r = Next();
      if (r >= threshold) return static_cast<int>(r % range);
    }
  }

 private:
  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }

  std::uint64_t state_ = 0;
};

// The instance behind SeedRandom and RandomBelow.
RandomGenerator& GameRandom();

}  // namespace briko
