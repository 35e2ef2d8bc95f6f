#pragma once
// The steps of a save that puts a new file in place of an old one without
// ever leaving a damaged or foreign file behind.
#include <sys/types.h>

#include <optional>
#include <string>

namespace briko {

// The file the name leads to once symbolic links are followed; it may not
// exist yet. Gives 0, or the system's error number (ELOOP for a cycle).
int FollowLinks(const std::string& name, std::string& target);

// The directory that holds the path, "." for a bare name.
std::string DirectoryOf(const std::string& path);

// [save-lock] Waits for the one lock of the directory held by any save into
// it, so that saves at the same time follow each other. Gives 0, the
// system's error number, or EINTR when a quit signal came meanwhile.
int LockDirectory(int directoryFd);

// Removes what a killed save of the target left behind: its regular
// temporary files. Only called under the directory's lock.
void RemoveStaleTemporaries(const std::string& target);

// Creates a temporary file for the target beside it, new and under a name
// of its own, never through a link, with the given mode. Gives the open
// descriptor and its name, or -1 with errno set. Without a mode the file
// gets the one a new file gets.
int CreateTemporary(const std::string& target, std::optional<mode_t> mode, std::string& temporaryName);

}  // namespace briko
