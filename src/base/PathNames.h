#pragma once
// The parts of a path's name, without looking at the disk.

#include <string>

namespace vt {

// The characters after which a path's file name begins.
#ifdef _WIN32
inline constexpr const char* kFolderSeparators = "\\/:";
#else
inline constexpr const char* kFolderSeparators = "/";
#endif

// The part of path after its last folder separator ('/'; on Windows also '\\').
std::string FileNameOf(const std::string& path);

// The file name without its folder and without its last extension; blanks and control
// characters are trimmed from both ends when an extension was dropped.
std::string FileStem(const std::string& path);

// The folder part of path, up to and including its last folder separator ('/'; on Windows
// also '\\' and a drive's ':'); empty for a bare name.
std::string FolderPart(const std::string& path);

} // namespace vt
