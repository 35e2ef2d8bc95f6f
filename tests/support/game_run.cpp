/*
 * Runs the built program in a temporary copy of its game directory and collects what it leaves
 * there. A run writes script.txt, hands one shell command to system() and reads stdout.txt and
 * stderr.txt back, so two runs in one GameDir must not overlap. The same command can be had alone
 * by a test that starts the process itself. A prefix kept in the GameDir goes in front of the
 * program in each later command.
 */
#include "tests/support/game_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/pc/console.h"

namespace briko::test {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  // A file that cannot be opened reads as an empty string; Exists tells the two apart.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  // Inside single quotes the shell treats only the quote itself as special, so it is closed,
  // escaped and reopened: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

int ScreenDump::Count(int x1, int y1, int x2, int y2, std::uint8_t colour) const {
  int count = 0;
  // Pixel checks the byte index, not the coordinates: x = 320 would count the first pixel of the
  // next row.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += Pixel(x, y) == colour;
  return count;
}

GameDir::GameDir() {
  std::random_device random;
  dir_ = fs::temp_directory_path() / ("briko-test-" + std::to_string(random()));
  fs::create_directory(dir_);
  // Only what the game ships: a log, a saved list, screenshots or rescue
  // files of a user's run there change no test. The default pattern
  // library is not among them: a test starts without patterns unless it
  // writes its own.
  for (const std::string& name : ShippedGameFiles()) fs::copy_file(fs::path(BRIKO_GAME_DIR) / name, dir_ / name);
}

std::vector<std::string> ShippedGameFiles() {
  const std::string names = BRIKO_GAME_FILES;
  std::vector<std::string> files;
  for (std::size_t begin = 0, end; begin < names.size(); begin = end + 1) {
    // The last name has no slash after it, and min turns npos into the length. For "A/B" the names
    // end at 1 and 3, then begin is 4 and the loop stops; npos + 1 would wrap round to 0 and start
    // over.
    end = std::min(names.find('/', begin), names.size());
    files.push_back(names.substr(begin, end - begin));
  }
  return files;
}

GameDir::~GameDir() {
  std::error_code ignored;
  // With an error code a failed removal does not throw out of the destructor.
  fs::remove_all(dir_, ignored);
}

void GameDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

std::string GameDir::Read(const std::string& name) const { return ReadFile(dir_ / name); }

bool GameDir::Exists(const std::string& name) const { return fs::exists(dir_ / name); }

void GameDir::Remove(const std::string& name) const { fs::remove(dir_ / name); }

ScreenDump GameDir::Dump(const std::string& name) const {
  std::string bytes = Read(name);
  return ScreenDump{std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

std::string GameDir::RunCommand(const std::map<std::string, std::string>& environment,
                                const std::vector<std::string>& arguments) const {
  // exec: a signal sent to the run's process reaches the program itself.
  std::string command = "cd " + Quote(dir_.string()) + " && exec " + through_ +
                        " env -u BRIKO_SEED -u BRIKO_MOUSE -u BRIKO_HEAP LC_ALL=C.UTF-8 "
                        "BRIKO_VIDEO=headless BRIKO_SCRIPT=script.txt";
  // These follow the fixed settings, and env keeps the last value of a name, so a test can
  // override them.
  for (const auto& [name, value] : environment) command += " " + name + "=" + Quote(value);
  command += " ./briko";
  for (const auto& argument : arguments) command += " " + Quote(argument);
  return command + " >stdout.txt 2>stderr.txt </dev/null";
}

void GameDir::RunAsOrdinaryUser() {
  if (::geteuid() != 0) return;
  GiveToRunUser(dir_);
  // Goes before the present prefix, so a timeout set earlier runs as nobody too. RunThrough
  // replaces the whole prefix and has to be called before this.
  through_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups -- " + through_;
}

void GiveToRunUser(const fs::path& path) {
  if (::geteuid() != 0) return;
  const std::string command = "chown -R nobody:nogroup " + Quote(path.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

RunResult GameDir::Run(const std::string& script, const std::map<std::string, std::string>& environment,
                       const std::vector<std::string>& arguments) const {
  Write("script.txt", script);
  const std::string command = RunCommand(environment, arguments);
  int status = std::system(command.c_str());
  RunResult result;
  // After exec the shell's process is the program or its prefix command, so a death by signal
  // there gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = Read("stdout.txt");
  result.err = Read("stderr.txt");
  return result;
}

std::string Utf8(const std::string& cp866) { return Cp866ToUtf8(cp866); }

}  // namespace briko::test
