#pragma once
// [random] The random generator (PCG32). The game draws from one module-level
// instance through SeedRandom and RandomBelow; a program that plays many
// games at once owns one instance per game.
#include <cstdint>

namespace briko {

class RandomGenerator {
 public:
  void Seed(std::uint32_t seed);
  int Below(int n);  // uniform in 0 .. n-1, without modulo bias

 private:
  std::uint32_t Next();

  std::uint64_t state_ = 0;
};

// The instance behind SeedRandom and RandomBelow.
RandomGenerator& GameRandom();

}  // namespace briko
