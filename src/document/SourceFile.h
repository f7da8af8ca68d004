#pragma once
// Reading and writing the source file. The text is bytes; lines end with CR LF, CR or LF when
// read and with CR LF when written, with nothing after the last line.

#include <stdexcept>
#include <string>

namespace vt {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes; throws FileError with the system's reason.
std::string ReadSourceFile(const std::string& path);

// text's lines joined with CR LF. The file is written beside the target and renamed over it,
// keeping the old file's permissions, so a failed write leaves the old file as it was.
// Throws FileError with the system's reason.
// scratch skips the flushes to the disk, for a copy that is put back at once (the build's).
void WriteSourceFile(const std::string& path, const std::string& text, bool scratch = false);

// The lines of text (split at CR LF, CR or LF) joined with CR LF.
std::string ToCrLf(const std::string& text);

} // namespace vt
