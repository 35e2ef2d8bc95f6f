#pragma once
// What the emulated PC needs from the machine it runs on. Three backends
// implement it: a real window, the web page and a headless, scripted one.
#include <cstdint>
#include <memory>

namespace briko {

struct MouseSample {
  std::uint16_t x = 0;        // driver units, 0 to 639
  std::uint16_t y = 0;        // 0 to 199
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

enum class MouseDriverKind {
  Normal,       // answers the reset with FFFFh and 3 buttons
  NoVector,     // interrupt vector 0000:0000
  IretVector,   // vector points at a single CFh byte
  DeadDriver,   // a handler whose reset does not answer FFFFh
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual MouseDriverKind DriverKind() { return MouseDriverKind::Normal; }

  // Monotonic time in microseconds since start.
  virtual std::uint64_t NowUs() = 0;
  // Lets time pass until the deadline: the window sleeps while it keeps the
  // display and its events going; the headless clock jumps there.
  virtual void WaitUntilUs(std::uint64_t deadlineUs) = 0;
  // Milliseconds of the time of day, for the random seed.
  virtual std::uint32_t TimeOfDayMs() = 0;

  // One poll of the mouse driver (function 3). An input request.
  virtual MouseSample PollMouse() = 0;
  // A test for a waiting key: may feed bytes with pc::PushKeyByte. An input request.
  virtual void KeyTest() = 0;
  // A key byte is wanted and the buffer is empty: wait until one is fed.
  virtual void WaitForKey() = 0;
};

// Installs the backend the emulated PC runs on (once, at program start).
void InstallBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();

}  // namespace briko
