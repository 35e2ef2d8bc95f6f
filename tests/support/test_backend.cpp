/*
 * Time here moves only when a wait asks for it, so tests need no real delay.
 */
#include "tests/support/test_backend.h"

#include <memory>

#include "platform/pc/pc.h"
#include "platform/pc/stop.h"
#include "platform/services/services.h"
#include "screen/screen.h"

namespace briko::test {

void TestBackend::WaitUntilUs(std::uint64_t deadlineUs) {
  if (deadlineUs <= nowUs_) return;
  // Stored under the time before the move: a wait from 0 to 14000 files its 768 bytes under 0. A
  // deadline already reached stores nothing.
  dacAt[nowUs_] = std::vector<std::uint8_t>(pc::DacTable(), pc::DacTable() + 768);
  nowUs_ = deadlineUs;
}

MouseSample TestBackend::PollMouse() {
  ++polls;
  if (!samples.empty()) {
    last_ = samples.front();
    samples.pop_front();
  }
  return last_;
}

// No one will type: a key read would wait for ever.
void TestBackend::WaitForKey() { StopProgram(250); }

TestBackend& UseTestBackend(MouseDriverKind kind) {
  auto backend = std::make_unique<TestBackend>(kind);
  // Taken before the move below, which leaves the pointer null.
  TestBackend& ref = *backend;
  InstallBackend(std::move(backend));
  if (!BackBuffer) BackBuffer = static_cast<Picture*>(TryAllocateBlock(PictureBytes));
  return ref;
}

}  // namespace briko::test
