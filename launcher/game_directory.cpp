#include "launcher/game_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/files/file_replacement.h"
#include "platform/files/record_file.h"
#include "platform/files/whole_file.h"

namespace briko::launcher {

namespace {

// The one shipped file that is not refilled: the editor saves the user's
// list there, and a list the user emptied by deleting it stays empty.
constexpr std::string_view PatternFile = "PATTERNS.BRK";

bool Failed(std::string& error, const std::string& what, const fs::path& path, const std::error_code& code) {
  error = what + " " + path.string() + ": " + code.message();
  return false;
}

bool Failed(std::string& error, const std::string& what, const fs::path& path, int status) {
  error = what + " " + path.string() + ": " + OpeningProblem(status);
  return false;
}

// A directory open for its lock, closed whichever way the filling ends.
struct LockedDirectory {
  int fd = -1;
  ~LockedDirectory() {
    if (fd >= 0) ::close(fd);
  }
};

// Removes what a copy of the target cut short left, under the lock that
// every save into the directory takes.
void RemoveStaleCopies(const fs::path& game, const fs::path& target) {
  LockedDirectory directory{::open(game.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0 && LockDirectory(directory.fd, target.string()) == 0) RemoveStaleTemporaries(target.string());
}

// [fill-cleanup] Copied as a save writes, so that a start cut short leaves
// only a temporary file, which the next start removes.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& error) {
  std::string problem;
  const auto bytes = ReadWholeFile(from.string(), problem);
  if (!bytes) {
    error = "cannot copy " + from.string() + ": " + problem;
    return false;
  }
  const int status = ReplaceWholeFile(to.string(), *bytes);
  return status == 0 || Failed(error, "cannot write", to, status);
}

// Copies every regular file of `shipped` that `game` lacks, and removes
// what a copy cut short left beside any of them.
bool CopyMissing(const fs::path& shipped, const fs::path& game, bool withPatterns, std::string& error) {
  std::error_code code;
  fs::directory_iterator files(shipped, code);
  for (; !code && files != fs::directory_iterator(); files.increment(code)) {
    const fs::directory_entry& file = *files;
    std::error_code unknown;  // what cannot be told counts as not a file, or as there
    if (!file.is_regular_file(unknown)) continue;
    const fs::path name = file.path().filename();
    if (!withPatterns && name == PatternFile) continue;
    const fs::path target = game / name;
    const fs::file_status there = fs::symlink_status(target, unknown);
    if (there.type() != fs::file_type::not_found) {
      RemoveStaleCopies(game, target);
      continue;
    }
    if (!CopyWhole(file.path(), target, error)) return false;
  }
  return code ? Failed(error, "cannot read", shipped, code) : true;
}

// The first start: the whole directory is made aside and renamed into place,
// so that it exists only once it holds every shipped file. Starts at the
// same time take turns, and each first removes what a killed one left.
bool MakeGameDirectory(const fs::path& shipped, const fs::path& game, std::string& error) {
  std::error_code code;
  fs::create_directories(game.parent_path(), code);
  if (code) return Failed(error, "cannot make", game.parent_path(), code);
  LockedDirectory parent{::open(game.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (parent.fd < 0) return Failed(error, "cannot make", game, errno);
  if (const int status = LockDirectory(parent.fd, game.string()); status != 0)
    return Failed(error, "cannot make", game, status);
  RemoveStaleTemporaryDirectories(game.string());
  // Another start made it in the meantime; it is filled as any later start.
  if (fs::is_directory(game, code)) return CopyMissing(shipped, game, false, error);
  std::string name = game.string() + ".new-XXXXXX";
  if (!mkdtemp(name.data())) return Failed(error, "cannot make", name, errno);
  const fs::path fresh = name;
  if (!CopyMissing(shipped, fresh, true, error)) {
    fs::remove_all(fresh, code);
    return false;
  }
  fs::rename(fresh, game, code);
  if (code) {
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
    return Failed(error, "cannot make", game, code);
  }
  // The new name must survive a power loss too.
  return ::fsync(parent.fd) == 0 || Failed(error, "cannot make", game, errno);
}

}  // namespace

std::optional<fs::path> ShippedDataDirectory(const fs::path& program, const fs::path& relative) {
  const fs::path data = (program.parent_path() / relative).lexically_normal();
  std::error_code code;
  if (!fs::is_directory(data, code)) return std::nullopt;
  return data;
}

fs::path UserGameDirectory(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "briko";
  if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local/share/briko";
  return {};
}

bool FillGameDirectory(const fs::path& shipped, const fs::path& game, std::string& error) {
  std::error_code code;
  const fs::file_status status = fs::status(game, code);
  if (!fs::exists(status)) return MakeGameDirectory(shipped, game, error);
  if (!fs::is_directory(status)) {
    error = game.string() + " is not a directory";
    return false;
  }
  return CopyMissing(shipped, game, false, error);
}

std::optional<fs::path> PrepareGameDirectory(std::string& error) {
  std::error_code code;
  const fs::path program = fs::read_symlink("/proc/self/exe", code);
  const auto shipped = code ? std::nullopt : ShippedDataDirectory(program, BRIKO_DATA_FROM_PROGRAM);
  if (!shipped) {
    fs::path here = fs::current_path(code);
    if (code) {
      error = "cannot read the current directory: " + code.message();
      return std::nullopt;
    }
    return here;
  }
  const fs::path game = UserGameDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (game.empty()) {
    error = "no game directory: neither XDG_DATA_HOME nor HOME is an absolute path";
    return std::nullopt;
  }
  if (!FillGameDirectory(*shipped, game, error)) return std::nullopt;
  return game;
}

bool EnterGameDirectory(const fs::path& game, std::string& error) {
  std::error_code code;
  fs::current_path(game, code);
  return code ? Failed(error, "cannot enter", game, code) : true;
}

}  // namespace briko::launcher
