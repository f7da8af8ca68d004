#pragma once
// The names of the temporary files of TemporaryFiles.h, the same for the POSIX backend and its
// Win32 twin; each backend keeps only its own creation, locking and removal.

#include <string>
#include <string_view>

namespace vt {

// Names a write tries after the derived ones, when other writes of the same file hold them all.
inline constexpr int kRandomTemporaryNames = 100;

// Whether name (without its folder) has exactly the form ".vt-XXXXXX", letters and digits.
bool IsTemporaryName(std::string_view name);

// The attempt-th name a write of path tries: the derived names first, then random ones.
std::string TemporaryCandidate(const std::string& path, int attempt);

} // namespace vt
