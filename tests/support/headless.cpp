/*
 * Puts a headless backend that plays the given script in place, and reads its clock.
 */
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/pc/pc.h"
#include "platform/services/services.h"
#include "screen/screen.h"

namespace briko::test {

void UseHeadlessMachine(std::string_view script, MouseDriverKind mouse) {
  std::string error;
  auto commands = ParseScript(script, error);
  // Returns before the install, so a malformed script leaves the earlier backend in place.
  ASSERT_TRUE(commands) << error;
  InstallBackend(MakeHeadlessBackend(std::move(*commands), mouse));
  // Allocated once and then kept for later tests.
  if (!BackBuffer) BackBuffer = static_cast<Picture*>(TryAllocateBlock(PictureBytes));
}

double VirtualMs() { return static_cast<double>(pc::NowUs()) / 1000.0; }

}  // namespace briko::test
