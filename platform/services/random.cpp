/*
 * Restarts a generator's sequence from a seed and owns the shared instance.
 */
#include "platform/services/random.h"

namespace briko {

void RandomGenerator::Seed(std::uint32_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

RandomGenerator& GameRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace briko
