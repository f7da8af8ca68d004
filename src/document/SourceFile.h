#pragma once
// Reading and writing the source file. The text is bytes; lines end with CR LF, CR or LF when
// read and with CR LF when written (or, when the user keeps a file's line ends, with LF for a
// file that had LF), with nothing after the last line.

#include "platform/FileBytes.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vt {

class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message, int error = 0, std::uint64_t size = 0)
        : std::runtime_error(message), error_(error), size_(size)
    {
    }
    // What failed: an errno, kNotRegularFile or kFileTooLarge (FileBytes.h); 0 when unknown.
    int error() const { return error_; }
    // With kFileTooLarge, the file's size in bytes.
    std::uint64_t size() const { return size_; }

private:
    int error_;
    std::uint64_t size_;
};

// The file's bytes; throws FileError with the reason. Only a regular file is read (a pipe or
// a device is refused at once, without waiting), and at most limit bytes: a larger file
// throws FileError with kFileTooLarge and its size, so a caller can ask before reading it
// with a larger limit.
std::string ReadSourceFile(const std::string& path, std::uint64_t limit = kNoSizeLimit);

// text's lines joined with CR LF, written where the path leads (through symbolic links; see
// ReplaceFile): beside the file and renamed over it, keeping the old file's permissions, or
// in place for a file with other hard links or in a folder that cannot be written. A failed
// write leaves the old file as it was. Throws FileError with the system's reason.
// Flush::Scratch skips the flushes to the disk, for a copy that is put back at once (the build's).
enum class LineEnds { CrLf, Lf };

void WriteSourceFile(const std::string& path, const std::string& text, Flush flush = Flush::Durable,
                     LineEnds ends = LineEnds::CrLf);

// The lines of text (split at CR LF, CR or LF) joined with CR LF.
std::string ToCrLf(const std::string& text);
// ... joined with LF.
std::string ToLf(const std::string& text);

// The line end of a file's bytes as its first line break has it: LF for a bare LF, CR LF
// for CR LF, a lone CR and a text without any break.
LineEnds DetectLineEnds(const std::string& bytes);

} // namespace vt
