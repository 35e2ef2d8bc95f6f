#pragma once
// A whole file read for a tool or a test script. Only a regular file is
// read: a directory or a device is refused, and a FIFO is opened without
// waiting for a writer, then refused, so no reader can hang on one.
#include <optional>
#include <string>

namespace briko {

// The file's bytes, or nothing with the reason in `error`: "Is a
// directory", "Not a regular file", or the system's message for a missing
// file or one without read permission.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);

// The file opened for reading as ReadWholeFile opens it, for a reader that
// goes through it bit by bit: the descriptor, or -1 with the reason in
// `error`.
int OpenReadableFile(const std::string& path, std::string& error);

}  // namespace briko
