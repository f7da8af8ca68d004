#pragma once
// Reading and writing the source file. The text is bytes; lines end with CR LF, CR or LF when
// read, and are written either with their breaks as they stand or with every break made one
// kind of line end, with nothing after the last line.

#include "platform/FileBytes.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

enum class LineEnds { CrLf, Lf, Cr };

// "CR LF", "LF", "CR".
const char* LineEndsName(LineEnds ends);

// text's lines joined with the line end ends (nothing: the breaks as they stand, byte for
// byte), written where the path leads (through symbolic links; see ReplaceFile): beside the
// file and renamed over it, keeping the old file's permissions, or in place for a file with
// other hard links or in a folder that cannot be written. A failed write leaves the old file
// as it was. Throws FileError with the system's reason.
// Flush::Scratch skips the flushes to the disk, for a copy that is put back at once (the build's).
void WriteSourceFile(const std::string& path, const std::string& text, Flush flush = Flush::Durable,
                     std::optional<LineEnds> ends = LineEnds::CrLf);

// The lines of text (split at CR LF, CR or LF) joined with the line end.
std::string WithLineEnds(std::string_view text, LineEnds ends);
std::string ToCrLf(const std::string& text);
std::string ToLf(const std::string& text);

// The kinds of line break in a text, and the main one: the kind most of its breaks are (of
// a tie, the kind that comes first); none in a text without a break.
struct LineEndsFound {
    std::optional<LineEnds> main;
    bool crlf = false;
    bool lf = false;
    bool cr = false;

    bool mixed() const { return int(crlf) + int(lf) + int(cr) > 1; }
};
LineEndsFound FindLineEnds(std::string_view bytes);

} // namespace vt
