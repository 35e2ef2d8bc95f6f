#include <gtest/gtest.h>

#include "platform/pc/pc.h"
#include "screen/screen.h"
#include "tests/support/test_backend.h"

namespace briko {
namespace {

// Every component value from 0 to 63 on colours 0 to 63, and a marker colour
// 255 that no fade may touch.
Palette AllValues() {
  Palette p{};
  for (int i = 0; i < 64; ++i) p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = static_cast<std::uint8_t>(i);
  p[765] = 11, p[766] = 22, p[767] = 33;
  return p;
}

// Step k of a fade that starts at time 0 writes its colours at the start of
// the retrace of frame k - 1; the next wait shows what it wrote.
std::uint64_t StepTimeUs(int k) { return static_cast<std::uint64_t>(k) * 1000000 / 70 - 1000; }

std::vector<std::uint8_t> DacAfterStep(test::TestBackend& backend, int k) {
  if (k == 64) return {pc::DacTable(), pc::DacTable() + 768};
  auto found = backend.dacAt.find(StepTimeUs(k));
  EXPECT_NE(found, backend.dacAt.end()) << "no wait after step " << k;
  return found == backend.dacAt.end() ? std::vector<std::uint8_t>(768) : found->second;
}

TEST(Fades, FadeOutLowersEveryComponentToTheFallingCeiling) {
  test::TestBackend& backend = test::UseTestBackend();
  Palette start = AllValues();
  WritePalette(start);
  FadeOut();
  for (int k = 1; k <= 64; ++k) {
    std::vector<std::uint8_t> dac = DacAfterStep(backend, k);
    for (int v = 0; v < 64; ++v)
      ASSERT_EQ(dac[3 * v], std::min(v, 64 - k)) << "value " << v << " after step " << k;
    EXPECT_EQ(dac[765], 11);
    EXPECT_EQ(dac[767], 33);
  }
}

TEST(Fades, FadeInRaisesEveryComponentSoAllArriveTogether) {
  test::TestBackend& backend = test::UseTestBackend();
  Palette bright{};
  bright.fill(63);
  WritePalette(bright);  // a bright screen: the fade still starts from black
  Palette target = AllValues();
  FadeIn(target);
  for (int k = 1; k <= 64; ++k) {
    std::vector<std::uint8_t> dac = DacAfterStep(backend, k);
    for (int t = 0; t < 64; ++t)
      ASSERT_EQ(dac[3 * t + 1], std::max(0, t - 64 + k)) << "target " << t << " after step " << k;
    EXPECT_EQ(dac[765], 63) << "colour 255 is not the fade's";
  }
  EXPECT_EQ(std::vector<std::uint8_t>(pc::DacTable(), pc::DacTable() + 765),
            std::vector<std::uint8_t>(target.begin(), target.begin() + 765));
}

TEST(Fades, TakeSixtyFourFramesEvenOnABlackScreen) {
  test::UseTestBackend();
  Palette black{};
  WritePalette(black);
  FadeOut();
  // The 64th retrace of a 70 Hz display that started at time 0.
  EXPECT_EQ(pc::NowUs(), StepTimeUs(64));
  for (int i = 0; i < 768; ++i) ASSERT_EQ(pc::DacTable()[i], 0);
}

TEST(Fades, ColourTwoFiftyFiveKeepsWhatWritePaletteSet) {
  test::UseTestBackend();
  Palette p = AllValues();
  WritePalette(p);
  FadeOut();
  Palette q{};
  q.fill(40);
  FadeIn(q);
  EXPECT_EQ(pc::DacTable()[765], 11);
  EXPECT_EQ(pc::DacTable()[766], 22);
  EXPECT_EQ(pc::DacTable()[767], 33);
  EXPECT_EQ(pc::DacTable()[0], 40);
}

}  // namespace
}  // namespace briko
