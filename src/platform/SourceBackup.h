#pragma once
// The build moves the user's file aside while the tools read the editor's text under its
// name, and puts it back after. Each returns 0 or the errno of the failure.

#include <functional>
#include <string>

namespace vt {

// Renames file to backup; a stale backup that is no folder goes first. ENOENT when there is
// no file.
int MoveAside(const std::string& file, const std::string& backup);

// The backup takes the file's name again, replacing the build's copy in one step. A failed
// rename may pass (a network folder, a scanner holding the file): pause waits a moment
// before the one more try. A folder that no longer lets names change (made read-only
// meanwhile) may still let the file be written: the backup's bytes and mode then go into it
// in place, and the backup is deleted. The error is the rename's.
int PutBack(const std::string& backup, const std::string& file, const std::function<void()>& pause);

// Puts the backup's bytes and mode into the regular file at path, in place, never through a
// link. 0 or the errno of the failure.
int CopyInPlace(const std::string& backup, const std::string& path);

} // namespace vt
