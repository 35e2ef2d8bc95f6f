#pragma once
// [rescue-file] Where work that could not be saved goes instead.
#include <optional>
#include <string>
#include <string_view>

namespace briko {

// Writes the bytes to a new file named after the file they belong to
// ("PATTERNS.BRK" gives "PATTERNS-RESCUE-1.BRK", or the first number not
// taken), in the first place that takes it whole: the current (game)
// directory, else the home directory, else the temporary one. Gives the
// file's full path, or nothing when no place could take it.
std::optional<std::string> WriteRescueFile(std::string_view belongsTo, std::string_view bytes);

}  // namespace briko
