// The manual pages keep up with the programs: every command the workbench's
// help lists, every key and switch the game's usage names, and the strong
// library's figures as the README gives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace briko {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs of blanks and line ends as one blank, as a reader of the page sees it.
std::string Flowing(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The first word of every line of the block that follows `heading` in a
// help text, up to its first empty line.
std::vector<std::string> ListedAfter(const std::string& help, const std::string& heading) {
  std::vector<std::string> words;
  std::istringstream lines(help.substr(help.find(heading) + heading.size()));
  std::string line;
  std::getline(lines, line);  // the rest of the heading's line
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream words_of(line);
    std::string word;
    if (line.rfind("  ", 0) == 0 && line.rfind("   ", 0) != 0 && (words_of >> word)) words.push_back(word);
  }
  return words;
}

const fs::path Source = BRIKO_SOURCE_DIR;

TEST(ManualPages, NameEveryCommandTheWorkbenchLists) {
  const std::string help = Output("'" + std::string(BRIKO_GAME_DIR) + "/briko-patterns' --help");
  const std::vector<std::string> commands = ListedAfter(help, "commands:");
  ASSERT_GE(commands.size(), 7u) << help;
  const std::string page = ReadText(Source / "packaging/briko-patterns.6.md");
  for (const std::string& command : commands) EXPECT_THAT(page, HasSubstr("\n**" + command + "**")) << command;
}

TEST(ManualPages, NameEveryKeyAndSwitchOfTheGame) {
  const std::string usage(UsageText());
  const std::vector<std::string> keys = ListedAfter(usage, "Keys in the window:");
  ASSERT_GE(keys.size(), 3u);
  const std::string page = ReadText(Source / "packaging/briko.6.md");
  for (const std::string& key : keys) EXPECT_THAT(page, HasSubstr(key)) << key;
  for (const std::string& key : {"Alt+Enter", "F11", "F12"}) EXPECT_THAT(page, HasSubstr("**" + std::string(key) + "**"));
  const std::vector<std::string> switches = ListedAfter(usage, "after it is done with the mouse.\n");
  ASSERT_GE(switches.size(), 4u);
  for (const std::string& option : switches) EXPECT_THAT(page, HasSubstr("**" + option + "**")) << option;
}

TEST(ManualPages, GiveTheStrongLibrarysFiguresAsTheReadmeDoes) {
  const std::string readme = Flowing(ReadText(Source / "README.md"));
  const std::string page = Flowing(ReadText(Source / "packaging/briko.6.md"));
  std::smatch shipped, strong, memory;
  ASSERT_TRUE(std::regex_search(readme, shipped, std::regex("removes a mean of ([0-9,]+) rows")));
  ASSERT_TRUE(std::regex_search(readme, strong, std::regex("STRONG\\.BRK` \\([0-9,]+ patterns[^)]*\\), which removes ([0-9,]+)")));
  ASSERT_TRUE(std::regex_search(readme, memory, std::regex("about ([0-9]+ MB) of memory more")));
  EXPECT_THAT(page, HasSubstr(strong[1].str() + " against " + shipped[1].str()));
  EXPECT_THAT(page, HasSubstr(memory[1].str() + " of memory more"));
}

}  // namespace
}  // namespace briko
