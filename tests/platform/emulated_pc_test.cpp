/*
 * Drives the emulated display hardware through its ports and BIOS calls, and checks the palette
 * table, the retrace bit and screen memory. The tests that touch the machine first call
 * UseTestBackend, and the retrace test then expects exact times from its clock.
 */
#include <gtest/gtest.h>

#include "platform/pc/pc.h"
#include "platform/files/png.h"
#include "tests/support/test_backend.h"

namespace briko {
namespace {

TEST(Dac, IndexMovesOnAfterBlueAndComponentsKeepTheirLowSixBits) {
  test::UseTestBackend();
  pc::OutPort(pc::DacWriteIndexPort, 254);
  // Three bytes go to each of the entries 254, 255 and 0. Of 64 + 4 the low six bits leave 4, and
  // of 255 they leave 63.
  const std::uint8_t written[] = {1, 2, 3, 64 + 4, 255, 6, 7, 8, 9};
  for (std::uint8_t v : written) pc::OutPort(pc::DacDataPort, v);
  const std::uint8_t* dac = pc::DacTable();
  EXPECT_EQ(dac[3 * 254 + 0], 1);
  EXPECT_EQ(dac[3 * 254 + 2], 3);
  EXPECT_EQ(dac[3 * 255 + 0], 4);
  EXPECT_EQ(dac[3 * 255 + 1], 63);
  EXPECT_EQ(dac[3 * 255 + 2], 6);
  EXPECT_EQ(dac[0], 7) << "the index wraps from 255 to 0";
  EXPECT_EQ(dac[2], 9);
}

TEST(Dac, SixBitComponentsWidenToEightBitsForAllValues) {
  // Adding 31 before dividing by 63 rounds to the nearest value: 32 gives 8191 / 63 = 130, where
  // plain division would give 129.
  for (int c = 0; c < 64; ++c) EXPECT_EQ(Dac6To8(static_cast<std::uint8_t>(c)), (c * 255 + 31) / 63);
  EXPECT_EQ(Dac6To8(0), 0);
  EXPECT_EQ(Dac6To8(63), 255);
}

TEST(Retrace, TheBitFollowsASeventyHertzDisplay) {
  test::UseTestBackend();
  // Waiting for the retrace to begin ends at the last millisecond of frame 0.
  while (!(pc::InPort(pc::InputStatus1Port) & pc::RetraceBit)) {
  }
  // The loop body is empty, so time has to pass through the port reads. A frame is 14285 us, and
  // the bit comes on at 13285.
  EXPECT_EQ(pc::NowUs(), 1000000 / 70 - 1000);
  while (pc::InPort(pc::InputStatus1Port) & pc::RetraceBit) {
  }
  EXPECT_EQ(pc::NowUs(), 1000000 / 70);
}

TEST(VideoBios, GraphicsModeClearsScreenMemory) {
  test::UseTestBackend();
  pc::ScreenMemory()[123] = 9;
  pc::SetVideoMode(pc::GraphicsMode);
  EXPECT_EQ(pc::ScreenMemory()[123], 0);
  EXPECT_EQ(pc::VideoMode(), pc::GraphicsMode);
}

}  // namespace
}  // namespace briko
