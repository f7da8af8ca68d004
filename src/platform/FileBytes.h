#pragma once
// Whole-file reading and writing on POSIX descriptors. Each returns 0 or the errno of the
// failure, so callers word the error in their own terms.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace vt {

// Results of ReadUserFile beside the errno values (which are all positive).
inline constexpr int kNotRegularFile = -1;  // a pipe, a device or a socket: never read
inline constexpr int kFileTooLarge = -2;    // more bytes than the reader's limit

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

// Reads everything left in an open descriptor into bytes; more than limit bytes stop the
// reading with kFileTooLarge.
int ReadAll(int fd, std::string& bytes, std::uint64_t limit = kNoSizeLimit);

// Reads a file that the user names (a document, a template, the settings file, an import).
// Only a regular file is read, and the check is made on the opened file, which is opened
// without waiting: a pipe would otherwise block until a writer comes, and /dev/zero never
// ends. A folder gives EISDIR, a pipe, device or socket kNotRegularFile, a file of more
// than limit bytes kFileTooLarge (also one that grows past it while it is read). When
// opened is given it receives the opened file's status (its size, for a caller that wants
// to ask before reading a large file), also with kFileTooLarge.
int ReadUserFile(const std::string& path, std::string& bytes, std::uint64_t limit, struct stat* opened = nullptr);

// The reason for a failure of ReadUserFile in words: the system's text for an errno,
// "Not a regular file", or "Larger than N MB" with the limit that was passed.
std::string ReadFailureReason(int error, std::uint64_t limit);

// A size in whole megabytes (MiB), as the messages give it.
std::uint64_t Megabytes(std::uint64_t bytes);

// Writes all of data, going on after short writes and interruptions.
int WriteAll(int fd, std::string_view data);

enum class Existing { Replace, Keep };
// Durable writes reach the disk before the rename; a scratch copy that lives only for a
// moment (the build's) skips the flushes.
enum class Flush { Durable, Scratch };

// Writes data to the file that path names, so that it holds either the old bytes or the new
// ones, whole, whatever happens meanwhile.
//
// A symbolic link is followed to the file it points to, also a dangling one (the file is
// then created there), so the link stays a link. The data go to a new file beside that
// file, which is flushed to the disk and renamed over it; the new file gets the given mode,
// and on failure nothing is left beside it. Where renaming would do harm or cannot be done,
// the file is rewritten in place instead: when it has other hard links (which a rename would
// split off) and when its folder refuses a new file while the file itself may be written.
// In place, the room for the new bytes is reserved first, and when writing fails all the
// same the old bytes are written back; the file keeps its own mode. A folder at the end of
// the links gives EISDIR.
//
// With Existing::Keep nothing at path (or appearing there meanwhile), not even a link, is
// replaced: the result is EEXIST.
int ReplaceFile(const std::string& path, std::string_view data, mode_t mode, Existing existing = Existing::Replace,
                Flush flush = Flush::Durable);

// The name where the data of path live: symbolic links followed (relative ones from the
// folder of the link), up to a name where nothing is or something other than a link is.
// Returns 0, or the errno of the failure (ELOOP for a circle of links).
int ResolveLinks(const std::string& path, std::string& target);

// The mode a new file gets from open(..., 0666): 0666 without the bits of the umask.
mode_t NewFileMode();

} // namespace vt
