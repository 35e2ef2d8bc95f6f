/*
 * Checks the tables that turn key bytes into the program's key codes and mouse points into menu
 * choices. Character bytes and scan codes have separate tables, and ReadKeyCode picks between them
 * by a leading zero byte.
 */
#include <gtest/gtest.h>

#include "shell/key_code.h"
#include "shell/main_menu.h"
#include "tests/support/headless.h"

namespace briko {
namespace {

TEST(KeyCodes, CharacterBytes) {
  // The digits move up by 263, so 48 gives 311 and 57 gives 320, while their neighbours 47 and 58
  // stay as they are.
  const std::pair<int, int> table[] = {{9, 2},    {13, 1},   {27, 10},  {32, 7},  {48, 311},
                                       {57, 320}, {65, 65},  {8, 8},    {1, 1},   {255, 255},
                                       {47, 47},  {58, 58}};
  for (auto [byte, code] : table)
    EXPECT_EQ(CharacterKeyCode(static_cast<std::uint8_t>(byte)), code) << byte;
}

TEST(KeyCodes, ScanCodesAfterZero) {
  const std::pair<int, int> table[] = {{53, 15}, {59, 59}, {68, 68}, {65, 65}, {70, 70},
                                       {71, 9},  {72, 6},  {73, 12}, {75, 3},  {77, 4},
                                       {79, 14}, {80, 5},  {81, 8}};
  for (auto [scan, code] : table) EXPECT_EQ(ScanKeyCode(static_cast<std::uint8_t>(scan)), code) << scan;
}

TEST(KeyCodes, AKeyWithoutACharacterIsConsumedWhole) {
  // The 0 announces scan code 72, which gives 6. Were the 72 left in the queue, the second read
  // would not give 1 for the 13.
  test::UseHeadlessMachine("key 0 72 13\n");
  EXPECT_EQ(ReadKeyCode(), 6);
  EXPECT_EQ(ReadKeyCode(), 1);
}

TEST(MenuAreas, StrictOnAllFourSides) {
  // Points on a border belong to no area: x 92 gives 0 and x 93 gives 1. Areas 3 and 4 meet at y
  // 156, so 155 gives 3, 157 gives 4 and 156 itself gives 0.
  struct Case {
    int x, y, choice;
  } const cases[] = {
      {92, 20, 0},  {93, 20, 1},  {198, 6, 1},  {199, 20, 0}, {150, 5, 0},  {150, 47, 0},
      {75, 55, 2},  {225, 103, 2}, {74, 80, 0}, {101, 113, 3}, {183, 155, 3}, {120, 156, 0},
      {99, 157, 4}, {177, 189, 4}, {178, 170, 0}, {140, 190, 0}, {10, 10, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuAreaAt(c.x, c.y), c.choice) << c.x << "," << c.y;
}

}  // namespace
}  // namespace briko
