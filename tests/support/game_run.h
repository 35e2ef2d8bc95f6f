#pragma once
// End-to-end runs of the real program on the headless backend: a fresh copy
// of the game directory, an input script, and what the program left behind.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace briko::test {

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output, as UTF-8
  std::string err;  // standard error
};

// A dump written by the script's `dump` command: screen memory, then the DAC.
struct ScreenDump {
  std::vector<std::uint8_t> bytes;

  bool Valid() const { return bytes.size() == 64000 + 768; }
  std::uint8_t Pixel(int x, int y) const { return bytes.at(static_cast<std::size_t>(y) * 320 + x); }
  std::uint8_t Dac(int colour, int component) const {
    return bytes.at(64000 + static_cast<std::size_t>(colour) * 3 + component);
  }
  // How many pixels of the rectangle (both corners included) hold the colour.
  int Count(int x1, int y1, int x2, int y2, std::uint8_t colour) const;
};

class GameDir {
 public:
  GameDir();  // copies the built game directory into a new temporary one
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void Remove(const std::string& name) const;
  ScreenDump Dump(const std::string& name) const;

  // Runs briko headless with the script; `environment` adds BRIKO_* settings,
  // `arguments` are the program's command line.
  RunResult Run(const std::string& script, const std::map<std::string, std::string>& environment = {},
                const std::vector<std::string>& arguments = {}) const;
  // The command line of such a run, for a test that starts it itself.
  std::string RunCommand(const std::map<std::string, std::string>& environment = {},
                         const std::vector<std::string>& arguments = {}) const;

  // Every later run goes through this command first (for example a
  // timeout or a resource limit).
  void RunThrough(const std::string& command) { through_ = command; }
  // Permissions mean nothing to root: as root the directory goes to the
  // user "nobody" and the runs drop to it; otherwise they run as they are.
  void RunAsOrdinaryUser();

 private:
  std::filesystem::path dir_;
  std::string through_;
};

// The names of the files the game ships in its directory, the programs
// first.
std::vector<std::string> ShippedGameFiles();

// The user whose permissions the runs of RunAsOrdinaryUser obey, for a
// directory that they must own too.
void GiveToRunUser(const std::filesystem::path& path);

// The bytes of the console texts as the program writes them to a UTF-8 locale.
std::string Utf8(const std::string& cp866);

}  // namespace briko::test
