/*
 * Builds a PlatformSettings from the environment variables, checking them one after another. The
 * first malformed one ends the reading with a message and no settings, so the caller never gets a
 * half-read set. The shared instance behind Settings is not touched here and has to be assigned
 * separately.
 */
#include "platform/services/environment.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace briko {

namespace {

template <typename T>
bool ParseDecimal(std::string_view text, T& value) {
  // from_chars skips no leading space or plus sign and reports a value too large for T; the end
  // test refuses trailing text, as in 12x.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

const char* Get(const char* name) {
  const char* value = std::getenv(name);
  return value;
}

}  // namespace

PlatformSettings& Settings() {
  static PlatformSettings settings;
  return settings;
}

std::optional<PlatformSettings> ReadPlatformSettings(std::string& error) {
  PlatformSettings s;
  if (const char* video = Get("BRIKO_VIDEO")) {
    // An empty value counts as unset here and for BRIKO_MOUSE, but is malformed for BRIKO_SEED and
    // BRIKO_HEAP.
    if (std::string_view(video) == "headless") {
      s.headless = true;
    } else if (*video != '\0') {
      error = "BRIKO_VIDEO must be \"headless\" or unset";
      return std::nullopt;
    }
  }
  if (const char* script = Get("BRIKO_SCRIPT")) s.scriptPath = script;
  if (const char* seed = Get("BRIKO_SEED")) {
    std::uint32_t value = 0;
    if (!ParseDecimal(seed, value)) {
      error = "BRIKO_SEED must be a decimal number from 0 to 4294967295";
      return std::nullopt;
    }
    s.seed = value;
  }
  if (const char* mouse = Get("BRIKO_MOUSE")) {
    std::string_view m(mouse);
    if (m == "none") s.mouse = MouseDriverKind::NoVector;
    else if (m == "iret") s.mouse = MouseDriverKind::IretVector;
    else if (m == "dead") s.mouse = MouseDriverKind::DeadDriver;
    else if (!m.empty()) {
      error = "BRIKO_MOUSE must be none, iret, dead or unset";
      return std::nullopt;
    }
  }
  if (const char* heap = Get("BRIKO_HEAP")) {
    if (!ParseDecimal(heap, s.heapLimit)) {
      error = "BRIKO_HEAP must be a decimal byte count";
      return std::nullopt;
    }
  }
  return s;
}

}  // namespace briko
