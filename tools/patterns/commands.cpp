/*
 * Shared helpers of the sub-commands: they report errors and print results, format a count and
 * check number arguments. A caller can return the value of Report or PrintOut directly as its exit
 * code.
 */
#include "tools/patterns/commands.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace briko::workbench {

int Report(const std::string& message, int code) {
  std::fprintf(stderr, "briko-patterns: %s\n", message.c_str());
  return code;
}

int PrintOut(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Report(std::string("standard output: cannot be written: ") + std::strerror(errno));
  return 0;
}

std::string PatternsWritten(std::size_t count, const std::string& file) {
  std::string digits = std::to_string(count);
  // Commas go in from the right, so positions still to come do not shift: 1234567 becomes 1234,567
  // and then 1,234,567.
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits + (count == 1 ? " pattern" : " patterns") + " written to " + file + "\n";
}

std::optional<long long> Number(const std::string& text, long long low, long long high) {
  long long value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" is refused only by the
  // comparison of end.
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
