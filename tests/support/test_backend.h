#pragma once
// A backend for unit tests that need to look inside a wait: a virtual clock,
// mouse samples given one per poll, and a copy of the DAC taken whenever the
// program lets time pass.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/pc/backend.h"

namespace briko::test {

class TestBackend final : public Backend {
 public:
  explicit TestBackend(MouseDriverKind kind = MouseDriverKind::Normal) : kind_(kind) {}

  MouseDriverKind DriverKind() override { return kind_; }
  std::uint64_t NowUs() override { return nowUs_; }
  void WaitUntilUs(std::uint64_t deadlineUs) override;
  std::uint32_t TimeOfDayMs() override { return static_cast<std::uint32_t>(nowUs_ / 1000); }
  MouseSample PollMouse() override;
  void KeyTest() override {}
  void WaitForKey() override;

  std::deque<MouseSample> samples;  // one per poll; the last one repeats
  int polls = 0;
  // The DAC as it was when time began to pass, by the time it began.
  std::map<std::uint64_t, std::vector<std::uint8_t>> dacAt;

 private:
  MouseDriverKind kind_;
  std::uint64_t nowUs_ = 0;
  MouseSample last_;
};

// Installs a fresh TestBackend and gives it to the caller.
TestBackend& UseTestBackend(MouseDriverKind kind = MouseDriverKind::Normal);

}  // namespace briko::test
