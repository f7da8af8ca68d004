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

std::string joinLines(std::string_view text, std::string_view lineEnd)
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

const char* LineEndsName(LineEnds ends)
{
    switch (ends) {
    case LineEnds::Lf: return "LF";
    case LineEnds::Cr: return "CR";
    case LineEnds::CrLf: break;
    }
    return "CR LF";
}

std::string WithLineEnds(std::string_view text, LineEnds ends)
{
    return joinLines(text, ends == LineEnds::Lf ? "\n" : ends == LineEnds::Cr ? "\r" : "\r\n");
}

std::string ToCrLf(const std::string& text) { return WithLineEnds(text, LineEnds::CrLf); }

std::string ToLf(const std::string& text) { return WithLineEnds(text, LineEnds::Lf); }

LineEndsFound FindLineEnds(std::string_view bytes)
{
    std::size_t crlf = 0, lf = 0, cr = 0;
    std::optional<LineEnds> first;
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        LineEnds kind = LineEnds::Lf;
        if (c == '\n') {
            ++lf;
        } else if (i + 1 < n && bytes[i + 1] == '\n') {
            kind = LineEnds::CrLf;
            ++crlf;
            ++i;
        } else {
            kind = LineEnds::Cr;
            ++cr;
        }
        if (!first)
            first = kind;
    }
    LineEndsFound found;
    found.crlf = crlf > 0;
    found.lf = lf > 0;
    found.cr = cr > 0;
    if (first) {
        const auto count = [&](LineEnds k) { return k == LineEnds::Lf ? lf : k == LineEnds::Cr ? cr : crlf; };
        LineEnds main = *first;
        for (LineEnds k : {LineEnds::Lf, LineEnds::CrLf, LineEnds::Cr})
            if (count(k) > count(main))
                main = k;
        found.main = main;
    }
    return found;
}

void WriteSourceFile(const std::string& path, const std::string& text, Flush flush, std::optional<LineEnds> ends)
{
    // stat follows links: the mode is that of the file that is written.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    const int error = ends ? ReplaceFile(path, WithLineEnds(text, *ends), mode, Existing::Replace, flush)
                           : ReplaceFile(path, text, mode, Existing::Replace, flush);
    if (error)
        fail("Cannot write file", path, error);
}

} // namespace vt
