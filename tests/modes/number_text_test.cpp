/*
 * Checks how the score and row count are turned into text, padded with leading zeros and followed
 * by two spaces, and how large a bonus removed rows earn, up to the point where its arithmetic
 * stops the program.
 */
#include "modes/number_text.h"

#include <gtest/gtest.h>

#include "modes/play_mode.h"
#include "platform/stop.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

TEST(ZeroPaddedText, ScoreAndRowCountPadding) {
  struct Case {
    std::int32_t value;
    int digits;
    const char* text;
  };
  // The digit count is a minimum: 42 with four digits gains two zeros, while 1234567 with six is
  // written whole.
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

TEST(RowsBonus, TenTimesTheSquareOfTheRows) {
  const std::int16_t bonus[] = {0, 10, 40, 90, 160};
  for (std::int16_t rows = 0; rows <= 4; ++rows) EXPECT_EQ(RowsBonus(rows), bonus[rows]) << rows;
}

// The bonus is worked out in 16 bits: 10 * 58 * 58 = 33640 no longer fits.
TEST(RowsBonus, SixteenBitOverflowIsARunTimeError) {
  // The last row count that fits: 10 * 57 * 57 = 32490, below the 16-bit limit of 32767.
  EXPECT_EQ(RowsBonus(57), 32490);
  const test::Stopped stopped = test::RunUntilStop([] { RowsBonus(58); });
  EXPECT_EQ(stopped.code, ArithmeticOverflow);
  EXPECT_NE(stopped.out.find("Runtime error 215 at "), std::string::npos);
}

}  // namespace
}  // namespace briko
