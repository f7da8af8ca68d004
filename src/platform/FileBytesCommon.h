#pragma once
// What both backends of FileBytes.h share: the end of ReadUserFile, once a backend has opened
// the file and found it a regular one.

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace vt {

// Reads the regular file open on fd, whose fstat is st, into bytes (left empty on a failure),
// and gives st to opened when that is not null. Returns 0, kFileTooLarge or an errno.
int ReadOpenedFile(int fd, const struct stat& st, std::string& bytes, std::uint64_t limit, struct stat* opened);

} // namespace vt
