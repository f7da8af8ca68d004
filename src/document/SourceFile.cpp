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
    // Two passes of memchr, for LF and for CR (which most files do not hold), in place of a
    // look at every byte: 5 ms for 50 MB instead of 17 (9 against 18 with CR LF), on every open
    // and save.
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const auto next = [end](const char* from, char c) -> const char* {
        return from < end ? static_cast<const char*>(std::memchr(from, c, std::size_t(end - from))) : nullptr;
    };
    std::size_t lf = 0;  // at first every LF, those of CR LF too
    const char* const firstLf = next(begin, '\n');
    for (const char* p = firstLf; p; p = next(p + 1, '\n'))
        ++lf;
    std::size_t crlf = 0, cr = 0;
    const char* const firstCr = next(begin, '\r');
    for (const char* p = firstCr; p; p = next(p + 1, '\r')) {
        if (p + 1 < end && p[1] == '\n')
            ++crlf;
        else
            ++cr;
    }
    lf -= crlf;
    std::optional<LineEnds> first;
    if (firstCr && (!firstLf || firstCr < firstLf))
        first = firstCr + 1 < end && firstCr[1] == '\n' ? LineEnds::CrLf : LineEnds::Cr;
    else if (firstLf)
        first = LineEnds::Lf;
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
