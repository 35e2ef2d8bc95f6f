/*
 * Checks ZeroPaddedText against a table of values and minimum digit counts, with both widths run
 * through the same loop.
 */
#include "modes/number_text.h"

#include <gtest/gtest.h>


namespace briko {
namespace {

TEST(ZeroPaddedText, ScoreAndRowCountPadding) {
  struct Case {
    std::int32_t value;
    // A minimum, not a limit: 1234567 with 6 keeps all seven digits, and two spaces follow the
    // number at either width.
    int digits;
    const char* text;
  };
  const Case cases[] = {
      // The score: six digits at least.
      {0, 6, "000000  "},
      {9, 6, "000009  "},
      {10, 6, "000010  "},
      {99, 6, "000099  "},
      {100, 6, "000100  "},
      {9999, 6, "009999  "},
      {10000, 6, "010000  "},
      {99999, 6, "099999  "},
      {100000, 6, "100000  "},
      {1234567, 6, "1234567  "},
      {2147483647, 6, "2147483647  "},
      // The row count: four digits at least.
      {0, 4, "0000  "},
      {9, 4, "0009  "},
      {11, 4, "0011  "},
      {42, 4, "0042  "},
      {999, 4, "0999  "},
      {1000, 4, "1000  "},
      {32767, 4, "32767  "},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPaddedText(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace briko
