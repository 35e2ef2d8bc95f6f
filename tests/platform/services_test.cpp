/*
 * Checks the platform services one by one, from seeded random numbers to console text conversion.
 * The random seed, the heap limit and the command line stay set from one call to the next, so the
 * heap tests put the limit back to SIZE_MAX before they end. Errors that end the program are run
 * inside RunUntilStop, which gives back the exit code and the printed text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/services/services.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

TEST(Random, SameSeedSameSequenceAndEveryValueInRange) {
  SeedRandom(1234);
  std::array<int, 7> first{};
  for (int& v : first) v = RandomBelow(7);
  SeedRandom(1234);
  for (int v : first) EXPECT_EQ(RandomBelow(7), v);
  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) {
    int v = RandomBelow(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    ++counts[static_cast<std::size_t>(v)];
  }
  // Each of 7 values 10000 times on average; 5 standard deviations is ~460.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, DifferentSeedsDiffer) {
  SeedRandom(1);
  // Among 2^30 values two unrelated sequences hardly ever start alike; among 7 they would about
  // one time in seven.
  int a = RandomBelow(1 << 30);
  SeedRandom(2);
  EXPECT_NE(RandomBelow(1 << 30), a);
}

TEST(Heap, LimitRefusesWhatWouldGoAboveIt) {
  // Counted from what is already in use, 200 bytes remain: one block of 109 fits, a second would
  // make 218, and a block of exactly 200 fits again after the release.
  SetHeapLimit(HeapInUse() + 200);
  void* a = TryAllocateBlock(109);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TryAllocateBlock(109), nullptr);
  ReleaseBlock(a, 109);
  void* b = TryAllocateBlock(200);
  EXPECT_NE(b, nullptr);
  ReleaseBlock(b, 200);
  SetHeapLimit(SIZE_MAX);
}

TEST(Heap, AllocateBlockStopsWithRunTimeError203) {
  SetHeapLimit(HeapInUse() + 100);
  test::Stopped stopped = test::RunUntilStop([] { AllocateBlock(109); });
  EXPECT_EQ(stopped.code, 203);
  EXPECT_THAT(stopped.out, testing::MatchesRegex("Runtime error 203 at tests/platform/services_test\\.cpp:[0-9]+\\.\n"));
  SetHeapLimit(SIZE_MAX);
}

TEST(Checked, OverflowIsRunTimeError215) {
  // 32767 is the largest int16_t, so this sum just fits and the same sum one higher stops.
  EXPECT_EQ(CheckedAdd<std::int16_t>(32766, 1), 32767);
  EXPECT_EQ(CheckedMul<std::int16_t>(4, 4), 16);
  EXPECT_EQ(test::RunUntilStop([] { CheckedAdd<std::int16_t>(32767, 1); }).code, 215);
}

TEST(CommandLine, ArgumentsFromOne) {
  char program[] = "briko", s[] = "-s";
  char* argv[] = {program, s};
  SetCommandLine(2, argv);
  // The program's name in argv[0] is not counted.
  EXPECT_EQ(ArgumentCount(), 1);
  EXPECT_EQ(Argument(1), "-s");
  SetCommandLine(1, argv);
  EXPECT_EQ(ArgumentCount(), 0);
}

TEST(Console, CodePage866BecomesUtf8) {
  EXPECT_EQ(Cp866ToUtf8("\xA7\xA0\xA3\xE0\xE3\xA6\xA0\xA5\xAC\xE1\xA8..."), "загружаемси...");
  EXPECT_EQ(Cp866ToUtf8("\x94\xA0\xA9\xAB \xAD\xA5 \xAD\xA0\xA9\xA4\xA5\xAD "), "Файл не найден ");
  EXPECT_EQ(Cp866ToUtf8("\x80\xAF\xE0\xEF\xF0\xF1\aA"), "АпряЁё\aA");
}

}  // namespace
}  // namespace briko
