#pragma once
// The few file operations that scheme files need, as plain functions on paths. Each returns
// 0 or the errno of the failure.

#include "platform/FileBytes.h"

#include <string>
#include <string_view>

namespace vt {

// Creates folder (and its parents) when it does not exist.
int MakeFolder(const std::string& folder);

// Removes the file at path; a file that is not there is no failure.
int RemoveFile(const std::string& path);

// name inside folder; folder may end with "/" or not.
std::string PathIn(const std::string& folder, std::string_view name);

// Whether something (a file, a folder, a link) is at path.
bool PathExists(const std::string& path);

} // namespace vt
