/*
 * Turns a tool's log on disk into rows of a message list, then works out which rows mark lines of
 * the source. ProcessLog cuts the log into lines, has one MessageChain read them in order, filters
 * them by keyword and appends the result as one batch. MessageMarks later groups the rows of a
 * list by message number, so numbers from different logs must not collide; RenumberMessages shifts
 * a batch past those already used.
 */
#include "toolchain/MessagesLog.h"
#include "platform/AppCaption.h"

#include "localisation/MessageTexts.h"
#include "platform/AsciiCase.h"
#include "platform/FileDescriptor.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "toolchain/MessageParsers.h"
#include "platform/PosixCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace vt {

namespace {

bool containsIgnoringAsciiCase(const std::string& line, const std::string& keyword)
{
    // std::search finds an empty range at once, so without this test a blank keyword would admit
    // every non-empty line.
    if (keyword.empty() || keyword.size() > line.size())
        return false;
    const auto it = std::search(line.begin(), line.end(), keyword.begin(), keyword.end(),
                                [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
    return it != line.end();
}

} // namespace

// The first match in keyword order wins, wherever it stands in the line. The pointer leads into
// keywords and lasts as long as that vector is unchanged; an empty list admits nothing.
const std::string* AdmittingKeyword(const std::string& line, const std::vector<std::string>& keywords)
{
    for (const std::string& k : keywords)
        if (containsIgnoringAsciiCase(line, k))
            return &k;
    return nullptr;
}

void MessageList::appendProgramLines(const std::vector<std::string>& lines)
{
    std::vector<ToolMessage> messages;
    messages.reserve(lines.size());
    for (const std::string& line : lines)
        messages.push_back(ProgramMessage(line));
    append(std::move(messages));
}

void RenumberMessages(std::vector<ToolMessage>& messages, std::uint32_t& last)
{
    // Saved because last moves inside the loop. With last at 7, the numbers 1, 1, 0, 2 become 8,
    // 8, 0, 9 and last ends at 9; 0 means no message and stays.
    const std::uint32_t base = last;
    for (ToolMessage& m : messages)
        if (m.message != 0) {
            m.message += base;
            last = std::max(last, m.message);
        }
}

void ProcessLog(const std::string& path, const LogStep& step, const LogFilter& filter, MessageList& list,
                Prompter& prompter, const MessageTexts& texts)
{
    // A log that does not exist is passed over silently, while one that exists but cannot be
    // opened is reported at the end.
    if (::access(path.c_str(), F_OK) != 0)
        return;
    MessageChain chain(step.document);
    std::vector<ToolMessage> messages;
    std::size_t notShown = 0;
    std::string pending;
    auto take = [&](std::string line) {
        // Text lines: a CR before the LF belongs to the line break.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool admitted = !filter.enabled || AdmittingKeyword(line, filter.keywords);
        // The size counts admitted rows, so lines the filter drops do not use up the limit. Past
        // it, lines are counted but no longer parsed.
        if (messages.size() >= kMaxLogLines) {
            notShown += admitted;
            return;
        }
        // Read before the filter looks, so that a message's lines it drops still tell the
        // parsers where the message stands.
        ToolMessage m = chain.read(line, step.tool);
        if (!admitted)
            return;
        m.text = filter.enabled ? step.prefix + " " + line : std::move(line);
        messages.push_back(std::move(m));
    };
    // The part of a line beyond the cut is skipped, not kept.
    auto keep = [&](const char* from, const char* to) {
        // With 8 bytes held and a limit of 10, a piece of 5 adds 2 and later pieces of that line
        // add nothing.
        if (pending.size() < kMaxLogLineBytes)
            pending.append(from, std::min<std::size_t>(std::size_t(to - from), kMaxLogLineBytes - pending.size()));
    };
    int error = 0;
    {
        const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!file.valid()) {
            error = errno;
        } else {
            char buffer[1 << 16];
            for (;;) {
                const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
                // A signal interrupted the read before any data came; the log itself has not
                // failed.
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
                    if (!nl) {
                        keep(p, end);
                        break;
                    }
                    keep(p, nl);
                    take(std::move(pending));
                    // A moved-from string has unspecified content, so it is emptied before the
                    // next line collects in it.
                    pending.clear();
                    p = nl + 1;
                }
            }
            // The last line may lack a line break. After a read error the unfinished piece is
            // dropped.
            if (!error && !pending.empty())
                take(std::move(pending));
        }
    }
    if (notShown)
        messages.push_back(ProgramMessage("[Veltrano] " + std::to_string(notShown) + " more lines of "
                                          + FileNameOf(path) + " not shown"));
    if (!messages.empty())
        list.append(std::move(messages));
    // Comes after the append, so the rows read before a failure are kept.
    if (error)
        prompter.message(texts.logFileReadError + std::strerror(error), kAppCaption, MsgIcon::Error, MsgButtons::Ok);
}

std::vector<MessageMark> MessageMarks(const MessageList& list, int lineCount)
{
    std::vector<MessageMark> candidates;
    std::map<std::uint32_t, int> lastRow;                 // of each message written over several rows
    std::map<std::pair<std::uint32_t, int>, int> latest;  // the last row of a message on a line
    for (int row = 0; row < list.count(); ++row) {
        const ToolMessage m = list.at(row);
        // Recorded before the tests below, since a message's last row may itself mark nothing.
        if (m.message != 0)
            lastRow[m.message] = row;
        if (!m.ofDocument || !m.line || *m.line < 1 || *m.line > lineCount
            || (m.severity != Severity::Error && m.severity != Severity::Warning))
            continue;
        if (m.message != 0)
            latest[{m.message, *m.line}] = row;
        candidates.push_back({row, *m.line, m.severity == Severity::Warning, m.text});
    }
    std::vector<MessageMark> marks;
    for (MessageMark& mark : candidates) {
        const std::uint32_t message = list.at(mark.row).message;
        if (message == 0) {
            marks.push_back(std::move(mark));
            continue;
        }
        // A later row of the same message on the same line stands for it there; the
        // message's last row (fasm's "error: ...") tells what it is about.
        if (latest[{message, mark.line}] != mark.row)
            continue;
        if (const int last = lastRow[message]; last != mark.row)
            mark.tooltip = list.at(last).text;
        marks.push_back(std::move(mark));
    }
    return marks;
}

} // namespace vt
