#pragma once
// Small operations on paths and the files they name. Those that act return 0 or the errno of
// the failure.

#include "base/PathNames.h"  // FileNameOf, kFolderSeparators

#include <string>
#include <string_view>

namespace vt {

// Creates folder (and its parents) when it does not exist.
int MakeFolder(const std::string& folder);

// Removes the file at path; a file that is not there is no failure.
int RemoveFile(const std::string& path);

// The platform's short form of the file or folder at path, which names the same thing and
// holds no blanks (Windows' 8.3 names; POSIX has none, so there it is the path itself); empty
// text when nothing is there.
std::string ShortPathName(const std::string& path);

// The command interpreter that runs the tools' command lines.
std::string CommandInterpreter();

// name inside folder; folder may end with "/" or not.
std::string PathIn(const std::string& folder, std::string_view name);

// path as a child started in folder reads it: a relative one inside folder, an absolute one
// (or any with an empty folder) as it stands.
std::string PathFrom(const std::string& folder, const std::string& path);

// path made absolute against the current folder, with "." and ".." steps taken out; the
// path as it is when the current folder cannot be known.
std::string AbsolutePath(const std::string& path);

// Whether something (a file, a folder, a link, even a dangling one) is at path.
bool PathExists(const std::string& path);

// Whether path names a regular file (links followed): what can be opened as text.
bool IsRegularFile(const std::string& path);

// Whether path names a folder (links followed).
bool IsFolder(const std::string& path);

// The user's home folder: $HOME when it is an absolute path, else the account's; "/" when
// neither is known.
std::string HomeFolder();

// The folder part of path without its last '/': "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path);

// A program found as the shell finds it: a name with a '/' as it stands, a bare name in the
// folders of searchPath, a PATH value (an empty entry between colons is the current folder,
// an empty value has no folder). The first regular file there that may be executed, or
// empty text when there is none.
std::string FindProgram(const std::string& name, const std::string& searchPath);
// The same through the PATH of this process ("/usr/bin:/bin" when it has none).
std::string FindProgramOnPath(const std::string& name);

} // namespace vt
