/*
 * Puts a zero before the value for each power of ten it falls below: 42 at four digits is below
 * 100 and 1000, giving "0042".
 */
#include "modes/number_text.h"

namespace briko {

std::string ZeroPaddedText(std::int32_t value, int digits) {
  std::string zeros;
  std::int32_t bound = 10;
  for (int i = 1; i < digits; ++i, bound *= 10)
    if (value < bound) zeros += '0';
  return zeros + std::to_string(value) + "  ";
}

}  // namespace briko
