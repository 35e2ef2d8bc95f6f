#include "tools/patterns/commands.h"

#include <charconv>
#include <cstdio>

namespace briko::workbench {

int Report(const std::string& message, int code) {
  std::fprintf(stderr, "briko-patterns: %s\n", message.c_str());
  return code;
}

std::optional<long long> Number(const std::string& text, long long low, long long high) {
  long long value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failed != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

bool HelpAsked(const Arguments& arguments, const char* help) {
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      std::fputs(help, stdout);
      return true;
    }
  }
  return false;
}

}  // namespace briko::workbench
