/*
 * Finishes a size-limited file read from an already opened descriptor and turns the resulting
 * error codes into words.
 */
#include "platform/FileBytesCommon.h"

#include "platform/FileBytes.h"

#include <cstring>

namespace vt {

int ReadOpenedFile(int fd, const struct stat& st, std::string& bytes, std::uint64_t limit, struct stat* opened)
{
    // Filled before the size check, so a caller refused for size still learns it.
    if (opened)
        *opened = st;
    if (static_cast<std::uint64_t>(st.st_size) > limit)
        return kFileTooLarge;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    // The limit applies again because the file may have grown since st was taken.
    const int error = ReadAll(fd, bytes, limit);
    if (error != 0)
        bytes.clear();
    return error;
}

// Rounds down: 1572864 bytes give 1.
std::uint64_t Megabytes(std::uint64_t bytes) { return bytes >> 20; }

std::string ReadFailureReason(int error, std::uint64_t limit)
{
    if (error == kNotRegularFile)
        return "Not a regular file";
    if (error == kFileTooLarge)
        return "Larger than " + std::to_string(Megabytes(limit)) + " MB";
    return std::strerror(error);
}

} // namespace vt
