/*
 * Turns a tool's log into rows of the messages list and finds the file and line that a row names.
 * ProcessLog reads the log in blocks, cuts it at line feeds, filters and caps the lines, and hands
 * them to the list in one append. MessageJump tries the parenthesised number first, then the colon
 * form, then fasm's brackets; MessageJumpAt uses it on a row and, for an fasm error, on the rows
 * above. The prefix ProcessLog puts before a filtered line is what afterPrefix skips when the row
 * is read back.
 */
#include "toolchain/MessagesLog.h"
#include "platform/AppCaption.h"

#include "localisation/MessageTexts.h"
#include "platform/AsciiCase.h"
#include "platform/FileDescriptor.h"
#include "platform/Prompter.h"
#include "platform/RtlInteger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vt {

namespace {

bool containsIgnoringAsciiCase(const std::string& line, const std::string& keyword)
{
    // An empty keyword admits nothing; std::search alone would find it in every line that has
    // text.
    if (keyword.empty() || keyword.size() > line.size())
        return false;
    const auto it = std::search(line.begin(), line.end(), keyword.begin(), keyword.end(),
                                [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
    return it != line.end();
}

} // namespace

// The result points into keywords, so it holds only as long as that vector is left unchanged.
const std::string* AdmittingKeyword(const std::string& line, const std::vector<std::string>& keywords)
{
    for (const std::string& k : keywords)
        if (containsIgnoringAsciiCase(line, k))
            return &k;
    return nullptr;
}

void ProcessLog(const std::string& path, const std::string& prefix, const LogFilter& filter, MessageList& list,
                Prompter& prompter, const MessageTexts& texts)
{
    // Tested before opening, so that a missing log stays silent instead of ending in the read
    // error below.
    if (::access(path.c_str(), F_OK) != 0)
        return;
    std::vector<std::string> lines;
    std::size_t notShown = 0;
    std::string pending;
    auto take = [&](std::string line) {
        // Text lines: a CR before the LF belongs to the line break.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The filter sees the line after the cut, so a keyword beyond kMaxLogLineBytes does not
        // admit it.
        if (filter.enabled && !AdmittingKeyword(line, filter.keywords))
            return;
        // The cap counts admitted lines; those the filter drops do not use it up.
        if (lines.size() >= kMaxLogLines) {
            ++notShown;
            return;
        }
        lines.push_back(filter.enabled ? prefix + " " + line : std::move(line));
    };
    // The part of a line beyond the cut is skipped, not kept.
    auto keep = [&](const char* from, const char* to) {
        // With 65530 bytes pending and 100 more arriving, 6 are appended and the rest of the line
        // is dropped.
        if (pending.size() < kMaxLogLineBytes)
            pending.append(from, std::min<std::size_t>(std::size_t(to - from), kMaxLogLineBytes - pending.size()));
    };
    int error = 0;
    {
        const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!file.valid()) {
            // errno is copied at once, because later calls may overwrite it before the message is
            // built.
            error = errno;
        } else {
            char buffer[1 << 16];
            for (;;) {
                const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
                // A read interrupted by a signal is repeated, not reported.
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    error = errno;
                    break;
                }
                if (n == 0)
                    break;
                const char* p = buffer;
                const char* end = buffer + n;
                while (p < end) {
                    const char* nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
                    // No line feed in the rest of the block: the piece waits in pending, so a line
                    // that spans two reads comes out whole.
                    if (!nl) {
                        keep(p, end);
                        break;
                    }
                    keep(p, nl);
                    take(std::move(pending));
                    // A moved-from string has unspecified content; clear makes it a known empty
                    // start for the next line.
                    pending.clear();
                    p = nl + 1;
                }
            }
            // A last line without a line feed still counts, but after a read error the unfinished
            // piece is left out.
            if (!error && !pending.empty())
                take(std::move(pending));
        }
    }
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole path is shown.
    if (notShown)
        lines.push_back("[Veltrano] " + std::to_string(notShown) + " more lines of " + path.substr(path.rfind('/') + 1)
                        + " not shown");
    if (!lines.empty())
        list.append(lines);
    if (error)
        prompter.message(texts.logFileReadError + std::strerror(error), kAppCaption, MsgIcon::Error, MsgButtons::Ok);
}

std::optional<int> ParseWholeNumber(const std::string& text) { return parseRtlInteger(text); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The "[Asm] " or "[Link] " the filter puts before a tool's line.
std::size_t afterPrefix(const std::string& message)
{
    if (!message.empty() && message[0] == '[') {
        // "[Asm] x" gives 6, the index of the x. The first blank must follow the bracket, so a
        // bracketed text of several words is not taken for a prefix.
        const std::size_t close = message.find("] ");
        if (close != std::string::npos && message.find(' ') > close)
            return close + 2;
    }
    return 0;
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "file:line:" or "file:line:column:": the first colon followed by digits and a colon.
std::optional<std::pair<std::size_t, std::size_t>> colonPlace(const std::string& m, std::size_t from)
{
    // For "a.s:12: Error" this returns 3 and 6, the two colons around the number. The name before
    // the first colon must not be empty.
    for (std::size_t colon = m.find(':', from); colon != std::string::npos; colon = m.find(':', colon + 1)) {
        std::size_t end = colon + 1;
        while (end < m.size() && isDigit(m[end]))
            ++end;
        if (end > colon + 1 && end < m.size() && m[end] == ':' && colon > from)
            return std::pair{colon, end};
    }
    return std::nullopt;
}

// fasm's "file [line]:" or "file [line] macro [line]:": the first " [digits]" of a line that
// ends in "]:".
std::optional<std::pair<std::size_t, std::size_t>> fasmPlace(const std::string& m, std::size_t from)
{
    // The closing "]:" is required so that a bracketed number within ordinary text is not taken
    // for a place. The size test also keeps size() - 2 from wrapping.
    const std::string line = trimmed(m.substr(from));
    if (line.size() < 4 || line.compare(line.size() - 2, 2, "]:") != 0)
        return std::nullopt;
    for (std::size_t open = m.find(" [", from); open != std::string::npos; open = m.find(" [", open + 1)) {
        std::size_t end = open + 2;
        while (end < m.size() && isDigit(m[end]))
            ++end;
        // The first index is that of the bracket, not the blank: "a.asm [7]:" gives 6 and 8, and
        // the caller steps back one more to end the name.
        if (end > open + 2 && end < m.size() && m[end] == ']' && open > from)
            return std::pair{open + 1, end};
    }
    return std::nullopt;
}

bool startsFasmError(const std::string& message)
{
    // afterPrefix is at most the message's size, so compare cannot throw; a shorter text just
    // compares unequal.
    return message.compare(afterPrefix(message), 6, "error:") == 0;
}

} // namespace

JumpTarget MessageJump(const std::string& message)
{
    JumpTarget target;
    const std::size_t open = message.find('(');
    const std::size_t close = message.find(')');
    if (open != std::string::npos && close != std::string::npos) {
        // Both parentheses make the message act even if no number stands between them; line then
        // stays empty unless a form below supplies it.
        target.act = true;
        if (close > open)
            target.line = ParseWholeNumber(message.substr(open + 1, close - open - 1));
        if (target.line) {
            // For "main.asm(12)" the name is the first 8 characters. The min gives length 0
            // instead of a wrapped one when the parenthesis lies inside the prefix.
            target.file = trimmed(message.substr(afterPrefix(message), open - std::min(open, afterPrefix(message))));
            return target;
        }
    }
    const std::size_t from = afterPrefix(message);
    // Once a colon place is found, the fasm form is not tried, even if the number fails to parse.
    if (const auto place = colonPlace(message, from)) {
        target.line = ParseWholeNumber(message.substr(place->first + 1, place->second - place->first - 1));
        if (target.line) {
            target.act = true;
            target.file = message.substr(from, place->first - from);
        }
    } else if (const auto fasm = fasmPlace(message, from)) {
        target.line = ParseWholeNumber(message.substr(fasm->first + 1, fasm->second - fasm->first - 1));
        if (target.line) {
            target.act = true;
            target.fasmPlace = true;
            target.file = message.substr(from, fasm->first - 1 - from);
        }
    }
    return target;
}

JumpTarget MessageJumpAt(int row, const std::function<std::string(int)>& lineAt)
{
    const std::string message = lineAt(row);
    JumpTarget target = MessageJump(message);
    if (target.line || !startsFasmError(message))
        return target;
    // fasm prints the place, the source line, at times the "processed:" line, then the error.
    constexpr int kLookBack = 4;
    // From row 10 this looks at rows 9 down to 6. An earlier error line ends the search, as a
    // place above it belongs to that error.
    for (int r = row - 1; r >= 0 && r >= row - kLookBack; --r) {
        const std::string earlier = lineAt(r);
        if (startsFasmError(earlier))
            break;
        JumpTarget place = MessageJump(earlier);
        // Places in other notations are passed over, since a quoted source line may hold
        // parentheses or colons of its own.
        if (place.fasmPlace)
            return place;
    }
    return target;
}

bool NamesDocument(const std::string& file, const std::string& documentName)
{
    if (file.empty())
        return true;
    // The size is compared first so that the subtraction cannot wrap.
    if (documentName.empty() || file.size() < documentName.size()
        || file.compare(file.size() - documentName.size(), documentName.size(), documentName) != 0)
        return false;
    // The name must stand whole: after a folder, a blank (a tool's word before it) or nothing.
    const std::size_t before = file.size() - documentName.size();
    // For the document "a.asm", "src/a.asm" matches and "ba.asm" does not.
    return before == 0 || file[before - 1] == '/' || file[before - 1] == ' ' || file[before - 1] == '\t';
}

bool IsWarning(const std::string& message) { return containsIgnoringAsciiCase(message, "warning"); }

} // namespace vt
