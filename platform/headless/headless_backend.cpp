/*
 * Plays an input script to the emulated PC against a clock that moves only when the program waits
 * or polls the mouse. Keys, dumps and shots are carried out as soon as they are reached, while a
 * mouse command holds the script until a mouse poll uses it up. The position in the script, the
 * clock and the last mouse state are shared by all requests, so the same program and script meet
 * the same timing in each run. A request the script cannot answer ends the program.
 */
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/services/escaped_text.h"
#include "platform/pc/pc.h"
#include "platform/files/png.h"
#include "platform/pc/stop.h"

namespace briko {

namespace {

using Kind = ScriptCommand::Kind;

bool IsMouseCommand(Kind kind) {
  return kind == Kind::Click || kind == Kind::RawClick || kind == Kind::Move ||
         kind == Kind::Press || kind == Kind::Release;
}

// Flushes stdout first, so the program's own output comes out ahead of the reason on stderr.
[[noreturn]] void EndScript(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", why.c_str());
  StopProgram(ScriptEndedExitCode);
}

// Writes screen memory as it stands, then the 768 DAC bytes: 256 colours of three 6-bit
// components.
void Dump(const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(pc::ScreenMemory()), pc::ScreenBytes);
  out.write(reinterpret_cast<const char*>(pc::DacTable()), 768);
  if (!out) EndScript("dump: cannot write " + EscapedText(file));
}

void Shot(const std::string& file) {
  std::vector<std::uint8_t> rgb = ScreenRgb();
  if (!WritePng(file, pc::ScreenWidth, pc::ScreenHeight, rgb.data()))
    EndScript("shot: cannot write " + EscapedText(file));
}

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::vector<ScriptCommand> script, MouseDriverKind mouse)
      : script_(std::move(script)), mouse_(mouse) {}

  MouseDriverKind DriverKind() override { return mouse_; }
  std::uint64_t NowUs() override { return nowUs_; }
  void WaitUntilUs(std::uint64_t deadlineUs) override {
    // A deadline already past leaves the clock alone, since it must never run backwards.
    if (deadlineUs > nowUs_) nowUs_ = deadlineUs;
  }
  // Comes from the virtual clock, so a random seed taken from it does not depend on the hour of
  // the run.
  std::uint32_t TimeOfDayMs() override { return static_cast<std::uint32_t>(nowUs_ / 1000); }

  MouseSample PollMouse() override {
    // Nothing can answer a mouse loop once the script is used up; typed keys
    // that no one reads would not end it either.
    if (next_ == script_.size()) EndScript("script ended");
    // Each poll costs a millisecond, so a loop that does nothing but poll still gets past a wait.
    // A "wait 5" reached at 1000 us ends at 6000 us, five polls later.
    nowUs_ += 1000;
    CarryOut(true);
    // At most one mouse step is made per poll, so the program sees each state. With no mouse
    // command due, the last sample is repeated.
    if (next_ < script_.size() && IsMouseCommand(script_[next_].kind)) ApplyMouseCommand(script_[next_]);
    return sample_;
  }

  // Unlike a mouse poll this takes no virtual time, so a wait in the script is not shortened by
  // testing for keys.
  void KeyTest() override { CarryOut(false); }

  void WaitForKey() override {
    for (;;) {
      std::size_t before = next_;
      CarryOut(false);
      if (next_ != before) return;  // keys may have been typed: let the caller look
      if (next_ == script_.size()) EndScript("script ended");
      // CarryOut stopped without getting anywhere, so this is a mouse command, a sync or an
      // unfinished wait. Only the wait can end without a mouse poll.
      const ScriptCommand& held = script_[next_];
      if (held.kind != Kind::Wait)
        EndScript("script line " + std::to_string(held.line) +
                  " waits for the mouse, but the program waits for a key");
      nowUs_ = waitEndUs_;  // nothing else can happen before the wait is over
    }
  }

 private:
  // Carries out commands until one has to wait: a mouse command (used up
  // only by mouse polls), a wait that is not over, or a sync before a poll.
  void CarryOut(bool mousePoll) {
    while (next_ < script_.size()) {
      const ScriptCommand& c = script_[next_];
      switch (c.kind) {
        case Kind::Key:
          for (int byte : c.numbers) pc::PushKeyByte(static_cast<std::uint8_t>(byte));
          break;
        case Kind::Dump:
          Dump(c.file);
          break;
        case Kind::Shot:
          Shot(c.file);
          break;
        case Kind::Wait:
          // CarryOut comes back to the same wait on later requests; the flag keeps its end from
          // being set anew each time.
          if (!waiting_) {
            waiting_ = true;
            waitEndUs_ = nowUs_ + static_cast<std::uint64_t>(c.numbers[0]) * 1000;
          }
          if (nowUs_ < waitEndUs_) return;
          waiting_ = false;
          break;
        case Kind::Sync:
          // Holds back the keys and files that follow until the program polls the mouse.
          if (!mousePoll) return;
          break;
        default:
          return;  // a mouse command
      }
      ++next_;
    }
  }

  void ApplyMouseCommand(const ScriptCommand& c) {
    bool last = true;
    switch (c.kind) {
      case Kind::Click:
      case Kind::RawClick:
        // A click takes two polls: the first reports the place with the left button down, the
        // second the same place with it up. The script moves on after the second.
        if (clickPhase_ == 0) {
          // Click counts in screen pixels, the driver in units of half a pixel across: x 160
          // becomes 320. RawClick gives driver units already.
          sample_.x = static_cast<std::uint16_t>(c.kind == Kind::Click ? 2 * c.numbers[0] : c.numbers[0]);
          sample_.y = static_cast<std::uint16_t>(c.numbers[1]);
          sample_.buttons |= 1;
          clickPhase_ = 1;
          last = false;
        } else {
          sample_.buttons &= ~1;
          clickPhase_ = 0;
        }
        break;
      case Kind::Move:
        sample_.x = static_cast<std::uint16_t>(2 * c.numbers[0]);
        sample_.y = static_cast<std::uint16_t>(c.numbers[1]);
        break;
      case Kind::Press:
        sample_.buttons |= 1;
        break;
      default:  // release
        sample_.buttons &= ~1;
        break;
    }
    if (last) ++next_;  // what follows waits for the next request
  }

  std::vector<ScriptCommand> script_;
  MouseDriverKind mouse_;
  // The command to carry out next; equal to the script's size once it is used up.
  std::size_t next_ = 0;
  std::uint64_t nowUs_ = 0;
  MouseSample sample_;
  // 1 between the two polls of a click, when the release is still due; otherwise 0.
  int clickPhase_ = 0;
  bool waiting_ = false;
  // Has a meaning only while waiting_ is set.
  std::uint64_t waitEndUs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(std::vector<ScriptCommand> script,
                                             MouseDriverKind mouse) {
  return std::make_unique<HeadlessBackend>(std::move(script), mouse);
}

}  // namespace briko
