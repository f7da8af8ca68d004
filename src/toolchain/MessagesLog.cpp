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
    if (keyword.empty() || keyword.size() > line.size())
        return false;
    const auto it = std::search(line.begin(), line.end(), keyword.begin(), keyword.end(),
                                [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
    return it != line.end();
}

} // namespace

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
    if (::access(path.c_str(), F_OK) != 0)
        return;
    std::vector<std::string> lines;
    std::size_t notShown = 0;
    std::string pending;
    auto take = [&](std::string line) {
        // Text lines: a CR before the LF belongs to the line break.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (filter.enabled && !AdmittingKeyword(line, filter.keywords))
            return;
        if (lines.size() >= kMaxLogLines) {
            ++notShown;
            return;
        }
        lines.push_back(filter.enabled ? prefix + " " + line : std::move(line));
    };
    // The part of a line beyond the cut is skipped, not kept.
    auto keep = [&](const char* from, const char* to) {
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
                    pending.clear();
                    p = nl + 1;
                }
            }
            if (!error && !pending.empty())
                take(std::move(pending));
        }
    }
    if (notShown)
        lines.push_back("[Veltrano] " + std::to_string(notShown) + " more lines of " + path.substr(path.rfind('/') + 1)
                        + " not shown");
    if (!lines.empty())
        list.append(lines);
    if (error)
        prompter.message(texts.logFileReadError + std::strerror(error), kAppCaption, MsgIcon::Error, MsgButtons::Ok);
}

std::optional<int> ParseWholeNumber(const std::string& text) { return parseRtlInteger(text); }

JumpTarget MessageJump(const std::string& message)
{
    JumpTarget target;
    const std::size_t open = message.find('(');
    const std::size_t close = message.find(')');
    if (open == std::string::npos || close == std::string::npos)
        return target;
    target.act = true;
    if (close > open)
        target.line = ParseWholeNumber(message.substr(open + 1, close - open - 1));
    return target;
}

} // namespace vt
