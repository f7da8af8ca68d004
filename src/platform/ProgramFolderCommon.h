#pragma once
// What both backends of ProgramFolder.h share: filling the per-user folder with the data
// folders found beside the executable.

#include <filesystem>
#include <string>

namespace vt {

// A path as the program's text (UTF-8), for folders and messages; each backend has its own.
std::string ProgramPathText(const std::filesystem::path& path);

// Creates own and copies into it each data folder of installed that it lacks, first under a
// temporary name marked with processNumber, so that a half copy is never taken for a complete
// one. Throws std::runtime_error when own cannot be created or a folder cannot be copied.
void FillPerUserFolder(const std::filesystem::path& installed, const std::filesystem::path& own,
                       unsigned long processNumber);

} // namespace vt
