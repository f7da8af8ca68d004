#pragma once
// The few file operations that scheme files need, as plain functions on paths. Each returns
// 0 or the errno of the failure.

#include <string>
#include <string_view>

namespace vt {

enum class Existing { Replace, Keep };

// Writes bytes to path through a temporary file beside it that is renamed into place, so
// path holds either its old bytes or the new ones, whole. With Existing::Keep a file that
// is already at path (or appears there meanwhile) is never replaced: the result is EEXIST.
int WriteFileWhole(const std::string& path, std::string_view bytes, Existing existing);

// Creates folder (and its parents) when it does not exist.
int MakeFolder(const std::string& folder);

// Removes the file at path; a file that is not there is no failure.
int RemoveFile(const std::string& path);

// name inside folder; folder may end with "/" or not.
std::string PathIn(const std::string& folder, std::string_view name);

// Whether something (a file, a folder, a link) is at path.
bool PathExists(const std::string& path);

} // namespace vt
