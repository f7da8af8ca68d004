#pragma once
// Whole-file reading and writing on POSIX descriptors. Each returns 0 or the errno of the
// failure, so callers word the error in their own terms.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace vt {

// Reads everything left in an open descriptor into bytes.
int ReadAll(int fd, std::string& bytes);

// Opens path and reads it whole. A folder fails with EISDIR.
int ReadFileBytes(const std::string& path, std::string& bytes);

// Writes all of data, going on after short writes and interruptions.
int WriteAll(int fd, std::string_view data);

enum class Existing { Replace, Keep };
// Durable writes reach the disk before the rename; a scratch copy that lives only for a
// moment (the build's) skips the flushes.
enum class Flush { Durable, Scratch };

// Writes data to a new file beside path, flushes it to the disk and renames it over path, so
// that path holds either the old bytes or the new ones, whole, whatever happens meanwhile.
// The file gets the given mode. On failure nothing is left beside path. With Existing::Keep
// a file that is already at path (or appears there meanwhile) is never replaced: the result
// is EEXIST.
int ReplaceFile(const std::string& path, std::string_view data, mode_t mode, Existing existing = Existing::Replace,
                Flush flush = Flush::Durable);

// The mode a new file gets from open(..., 0666): 0666 without the bits of the umask.
mode_t NewFileMode();

} // namespace vt
