#include "tools/patterns/commands.h"

#include <cstdio>

namespace briko::workbench {

int Report(const std::string& message, int code) {
  std::fprintf(stderr, "briko-patterns: %s\n", message.c_str());
  return code;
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
