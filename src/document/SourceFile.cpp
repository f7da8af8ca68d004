#include "document/SourceFile.h"

#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace vt {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error)
{
    throw FileError(what + " \"" + path + "\": " + std::strerror(error), error);
}

} // namespace

std::string ReadSourceFile(const std::string& path, std::uint64_t limit)
{
    std::string data;
    struct stat st {};
    if (const int error = ReadUserFile(path, data, limit, &st)) {
        const std::uint64_t size = error == kFileTooLarge ? static_cast<std::uint64_t>(st.st_size) : 0;
        throw FileError("Cannot read file \"" + path + "\": " + ReadFailureReason(error, limit), error, size);
    }
    return data;
}

namespace {

std::string joinLines(const std::string& text, std::string_view lineEnd)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += lineEnd;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    // A text that ends in a line break has an empty last line: the break before it stays,
    // so a file read and written again keeps its bytes.
    return out;
}

} // namespace

std::string ToCrLf(const std::string& text) { return joinLines(text, "\r\n"); }

std::string ToLf(const std::string& text) { return joinLines(text, "\n"); }

LineEnds DetectLineEnds(const std::string& bytes)
{
    const std::size_t at = bytes.find_first_of("\r\n");
    return at != std::string::npos && bytes[at] == '\n' ? LineEnds::Lf : LineEnds::CrLf;
}

void WriteSourceFile(const std::string& path, const std::string& text, Flush flush, LineEnds ends)
{
    // stat follows links: the mode is that of the file that is written.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    if (const int error = ReplaceFile(path, ends == LineEnds::Lf ? ToLf(text) : ToCrLf(text), mode, Existing::Replace, flush))
        fail("Cannot write file", path, error);
}

} // namespace vt
