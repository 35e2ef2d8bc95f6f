#include "fuzz/fuzz_machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "mouse/mouse.h"
#include "patterns/pattern_list.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/input_script.h"
#include "platform/services/services.h"
#include "screen/screen.h"

namespace briko::fuzz {

namespace {
std::string workDirectory;

// A normal exit takes the directory away; every job of a long run in fork
// mode makes one. After a crash it stays, as the input found it.
void RemoveWorkDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(workDirectory, ignored);
}
}  // namespace

void EnterWorkDirectory() {
  workDirectory = (std::filesystem::temp_directory_path() / "briko-fuzz-XXXXXX").string();
  if (::mkdtemp(workDirectory.data()) == nullptr) std::abort();
  for (const auto& entry : std::filesystem::directory_iterator(BRIKO_GAME_DIR))
    if (entry.is_regular_file() && entry.path().filename() != "briko")
      std::filesystem::copy_file(entry.path(), std::filesystem::path(workDirectory) / entry.path().filename());
  std::filesystem::current_path(workDirectory);
  std::atexit(RemoveWorkDirectory);
}

void FreshMachine(std::string_view script) {
  std::string error;
  auto commands = ParseScript(script, error);
  if (!commands) std::abort();  // the targets' own scripts are well formed
  InstallBackend(MakeHeadlessBackend(std::move(*commands)));
  if (!BackBuffer) BackBuffer = static_cast<Picture*>(AllocateBlock(PictureBytes));
  Mouse.Init(10, 10);
}

void PutFile(const std::string& name, const std::uint8_t* data, std::size_t size, bool present) {
  if (!present) {
    std::filesystem::remove(name);
    return;
  }
  // Written over and then cut to its length: a new file each time, or one
  // emptied first (which the file system flushes on close), costs more than
  // most executions.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size) ||
      ::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::close(fd) != 0)
    std::abort();
}

bool RunUntilStop(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const ProgramStop&) {
    return false;
  }
}

void ReleasePatternList() {
  while (PatternRecord* p = PatternListHead) {
    PatternListHead = p->next;
    ReleasePatternRecord(p);
  }
}

}  // namespace briko::fuzz
