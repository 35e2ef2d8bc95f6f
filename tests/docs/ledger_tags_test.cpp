// The ledger of deliberate differences and the code agree: every tag of
// docs/differences.md stands at its place in the code, and every tag the
// code carries is explained in the ledger.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace briko {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A ledger row begins with its tag: | `[tag]` | ...
std::set<std::string> LedgerTags() {
  const std::string ledger = ReadFile(fs::path(BRIKO_SOURCE_DIR) / "docs" / "differences.md");
  const std::regex row(R"(^\| `(\[[a-z0-9-]+\])` \|)", std::regex::multiline);
  std::set<std::string> tags;
  for (auto it = std::sregex_iterator(ledger.begin(), ledger.end(), row); it != std::sregex_iterator(); ++it)
    tags.insert((*it)[1]);
  return tags;
}

// The files of the program, its build and its tools: the documents and the
// tests (which name tags they test) are not where a tag stands.
bool IsCode(const fs::path& relative) {
  const std::string top = relative.begin()->string();
  if (top == "docs" || top == "tests" || top.starts_with(".") || top.starts_with("build")) return false;
  const std::string ext = relative.extension().string();
  return ext != ".md" && ext != ".png" && ext != ".pic" && ext != ".pal";
}

struct CodeText {
  std::string text;  // every code file, one after another
  std::map<std::string, std::string> tagPlaces;  // a tag of the code, the first file it stands in
};

CodeText ReadCode() {
  CodeText code;
  // A tag in the code is a bracketed word of two or more parts joined by
  // hyphens, after a space, a bracket or the line's start, in a comment.
  const std::regex tag(R"((?:^|[ (])(\[[a-z0-9]+(?:-[a-z0-9]+)+\]))");
  const fs::path root(BRIKO_SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory()) {
      if (!IsCode(relative)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsCode(relative)) continue;
    const std::string text = ReadFile(it->path());
    if (text.find('\0') != std::string::npos) continue;
    code.text += text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const auto comment = std::min({line.find("//"), line.find("# "), line.find("/*")});
      if (comment == std::string::npos) continue;
      const std::string rest = line.substr(comment);
      for (auto m = std::sregex_iterator(rest.begin(), rest.end(), tag); m != std::sregex_iterator(); ++m)
        code.tagPlaces.emplace((*m)[1], relative.string());
    }
  }
  return code;
}

TEST(LedgerTags, EveryLedgerTagStandsInTheCodeAndEveryCodeTagInTheLedger) {
  const std::set<std::string> ledger = LedgerTags();
  ASSERT_GT(ledger.size(), 20u) << "the ledger's table was not read";
  const CodeText code = ReadCode();
  for (const std::string& tag : ledger)
    EXPECT_NE(code.text.find(tag), std::string::npos) << tag << " is in docs/differences.md but nowhere in the code";
  for (const auto& [tag, file] : code.tagPlaces)
    EXPECT_TRUE(ledger.contains(tag)) << tag << " stands in " << file << " but is not in docs/differences.md";
}

}  // namespace
}  // namespace briko
