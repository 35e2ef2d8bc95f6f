#pragma once
// A file replaced whole or not at all: the bytes go to a new file of a
// unique name beside it, created exclusively (never through a link someone
// left there), written, synced and closed with every step checked, and only
// then renamed over the old one. Any failure removes the new file and
// leaves the old one as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace briko::workbench {

// False, with "FILE: cannot be written: reason" in `error`, on failure. The
// new file takes the old one's permissions, or the usual ones for a new file.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace briko::workbench
