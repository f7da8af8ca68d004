#pragma once
// The temporary files of ReplaceFile (FileBytes.h), and what killed writes leave of them.
//
// A write names its new file ".vt-" and six letters just before renaming it over the file, and
// holds an flock on it from before it has a name until the rename. A write killed in between
// leaves that name behind, unlocked. The first names a write of a file tries are derived from
// the file's name (the same in every process), so each write first removes what a killed write
// of the same file left, in a few lookups whatever the size of the folder; the first write into
// a folder in a process sweeps the whole folder, and a start sweeps the settings folder.

#include "platform/FileDescriptor.h"

#include <string>

namespace vt {

inline constexpr int kTemporaryNames = 4;

// The attempt-th temporary name (0 <= attempt < kTemporaryNames) of a write of path, in its folder.
std::string TemporaryName(const std::string& path, int attempt);

// Removes, in folder, what killed writes left: names of exactly the form ".vt-XXXXXX" (letters
// and digits) that are regular files (never through a symbolic link) and whose flock this
// process can take at once, which a live write holds. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

// What a write of path does first: removes what killed writes of path left, and in the whole
// folder when this process has not written there before.
void RemoveStaleTemporaryFilesOf(const std::string& path);

// Creates a named temporary file for a write of path (where the file system cannot make an
// unnamed one), locked. Returns 0 with its name and descriptor, or the errno of the failure.
int CreateTemporaryFile(const std::string& path, std::string& name, FileDescriptor& fd);

// Gives the unnamed file fd (opened with O_TMPFILE, locked already) a free temporary name of a
// write of path. Returns 0, or the errno of the failure (ENOENT where /proc is not mounted).
int NameTemporaryFile(int fd, const std::string& path, std::string& name);

} // namespace vt
