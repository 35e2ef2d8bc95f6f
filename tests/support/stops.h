#pragma once
// Helpers for unit tests of code that ends the program or works on files in
// the current directory.
#include <filesystem>
#include <functional>
#include <string>

namespace briko::test {

// What a stop left: its exit code (-1 when the action did not stop) and the
// console output written meanwhile.
struct Stopped {
  int code = -1;
  std::string out;
};

// Runs the action, catching the stop that ends it and capturing standard output.
Stopped RunUntilStop(const std::function<void()>& action);

// Makes a new empty directory the current one for its lifetime.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  static void Write(const std::string& name, const std::string& bytes);
  static std::string Read(const std::string& name);

 private:
  std::filesystem::path dir_, previous_;
};

}  // namespace briko::test
