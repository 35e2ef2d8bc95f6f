// A save is durable only when the directory that holds its new name is
// synced after the rename. This program watches every fsync of a directory
// (its own fsync stands in front of the system's) and what the saved file
// held at that moment.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>
#include <ostream>

#include "platform/files/record_file.h"
#include "tests/support/stops.h"

namespace {

struct DirectorySync {
  ino_t directory;
  std::string fileThen;  // what the watched file held when it came
};

std::vector<DirectorySync> directorySyncs;
std::string watchedFile;

}  // namespace

extern "C" int fsync(int fd) {
  using SystemFsync = int (*)(int);
  static const auto system = reinterpret_cast<SystemFsync>(dlsym(RTLD_NEXT, "fsync"));
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    directorySyncs.push_back({info.st_ino, briko::test::ScratchDirectory::Read(watchedFile)});
  return system(fd);
}

namespace briko {
namespace {

namespace fs = std::filesystem;

struct SyncCase {
  const char* name;
  const char* saved;      // the name given to the save
  const char* reached;    // the file it writes
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const SyncCase& c, std::ostream* out) { *out << c.name; }

class DirectorySyncAfterRename : public testing::TestWithParam<SyncCase> {
 protected:
  test::ScratchDirectory scratch_;
};

TEST_P(DirectorySyncAfterRename, SyncsTheDirectoryOfTheNewNameOnceItHoldsTheNewFile) {
  const SyncCase& c = GetParam();
  fs::create_directory("lib");
  test::ScratchDirectory::Write(c.reached, "old");
  if (std::string(c.saved) != c.reached) fs::create_symlink(fs::path(c.reached).lexically_relative("."), c.saved);
  watchedFile = c.reached;
  RecordFile f;
  ASSERT_EQ(CreateRecordFileReplacing(f, c.saved, 4), 0);
  WriteRecord(f, "1234");
  directorySyncs.clear();
  CloseRecordFile(f);
  ASSERT_EQ(directorySyncs.size(), 1u);
  struct stat directory {};
  ASSERT_EQ(stat(fs::path(c.reached).parent_path().empty() ? "." : fs::path(c.reached).parent_path().c_str(), &directory), 0);
  EXPECT_EQ(directorySyncs[0].directory, directory.st_ino);
  EXPECT_EQ(directorySyncs[0].fileThen, "1234") << "after the rename";
}

INSTANTIATE_TEST_SUITE_P(Saves, DirectorySyncAfterRename,
                         testing::Values(SyncCase{"InPlace", "P.BRK", "P.BRK"},
                                         SyncCase{"ThroughALink", "P.BRK", "lib/REAL.BRK"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briko
