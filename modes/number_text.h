#pragma once
// The number texts of the score and the row count.
#include <cstdint>
#include <string>

namespace briko {

// The value in decimal with zeros in front up to `digits` digits, then two
// blanks, which paint over what a longer earlier text left behind. Longer
// numbers keep all their digits.
std::string ZeroPaddedText(std::int32_t value, int digits);

}  // namespace briko
