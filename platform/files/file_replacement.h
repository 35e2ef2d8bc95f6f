#pragma once
// The steps of a save that puts a new file in place of an old one without
// ever leaving a damaged or foreign file behind.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace briko {

// The file the name leads to once symbolic links are followed; it may not
// exist yet. Gives 0, or the system's error number (ELOOP for a cycle).
int FollowLinks(const std::string& name, std::string& target);

// The directory that holds the path, "." for a bare name.
std::string DirectoryOf(const std::string& path);

// [save-lock] Waits for the one lock of the directory held by any save into
// it, so that saves at the same time follow each other; a wait is said on
// standard error, naming the file to be saved. Gives 0, the system's error
// number, or EINTR when a quit signal came meanwhile.
int LockDirectory(int directoryFd, const std::string& target);

// Removes what a killed save of the target left behind: its regular
// temporary files. Only called under the directory's lock.
void RemoveStaleTemporaries(const std::string& target);
// The same for the directories that a killed filling of the target, a
// directory made whole beside it, left behind.
void RemoveStaleTemporaryDirectories(const std::string& target);

// Creates a temporary file for the target beside it, new and under a name
// of its own, never through a link, with the given mode. Gives the open
// descriptor and its name, or -1 with errno set. Without a mode the file
// gets the one a new file gets.
int CreateTemporary(const std::string& target, std::optional<mode_t> mode, std::string& temporaryName);

// [one-replacement] A file being put in place of another by the steps
// above. Every program that writes a file over another goes through it.
struct Replacement {
  std::string target;  // the file replaced, links followed
  std::string temporaryName;
  int fd = -1;           // the temporary file, open for writing
  int directoryFd = -1;  // the target's directory, locked
};

// Follows the links of `name`, locks the directory, refuses a target that is
// not a regular file (NotARegularFile) or that the user may not write,
// removes stale temporaries and creates the temporary file with the old
// file's mode. Gives 0, or the status with nothing left open or behind.
int StartReplacement(const std::string& name, Replacement& replacement);
// Syncs and closes the temporary file, renames it over the target, syncs
// the directory and gives up the lock. Gives 0 or the system's error
// number; a failure before the rename removes the temporary file.
int FinishReplacement(Replacement& replacement);
// Gives up a replacement not finished: the target stays as it was.
void AbandonReplacement(Replacement& replacement);

// Whether a replacement of `name` could be made now, tried and given up:
// for a long run that must not find out at its end. Gives 0 or the status.
int TryReplacement(const std::string& name);

// The whole replacement for bytes at hand. Gives 0 or the status, whose
// reason OpeningProblem names; a failure leaves the target as it was.
int ReplaceWholeFile(const std::string& name, std::string_view bytes);

}  // namespace briko
