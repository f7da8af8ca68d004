// The tools' logs read into the messages list (ProcessLog), with the filter on or off.
// The first line of the input is the keyword list (blanks apart; empty: the filter off), the
// rest the log. Checks: the list gets at most the line cap plus its note, each line cut at
// the byte cap; with the filter on every line is the prefix, a blank and a line a keyword
// admits; nothing is reported for a log that reads; every message that arrives is what the
// parsers read from its line after every line before it, dropped by the filter or not.
#include "FuzzCheck.h"
#include "localisation/MessageTexts.h"
#include "platform/Prompter.h"
#include "toolchain/MessageParsers.h"
#include "toolchain/MessagesLog.h"

#include <string>
#include <unistd.h>
#include <vector>

using namespace vt;

namespace {

class RecordingList : public MessageList {
public:
    std::vector<ToolMessage> messages;
    std::vector<std::string> lines;
    int appends = 0;
    void clear() override
    {
        messages.clear();
        lines.clear();
    }
    void append(std::vector<ToolMessage> more) override
    {
        ++appends;
        RenumberMessages(more, last_);
        for (ToolMessage& m : more) {
            lines.push_back(m.shown());
            messages.push_back(std::move(m));
        }
    }
    void setElapsed(long long) override {}
    int count() const override { return int(messages.size()); }
    ToolMessage at(int row) const override { return messages.at(std::size_t(row)); }

private:
    std::uint32_t last_ = 0;
};

class SilentPrompter : public Prompter {
public:
    int messages = 0;
    MsgAnswer message(const std::string&, const std::string&, MsgIcon, MsgButtons, MsgOwner) override
    {
        ++messages;
        return MsgAnswer::Ok;
    }
    std::optional<std::string> saveFileName(const std::string&, const std::string&, const std::string&,
                                            const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const std::string&, const std::string&, const std::string&,
                                            const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> programFileName(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<std::string> folderName(const std::string&, const std::string&) override { return std::nullopt; }
};

// The log file of this process, on the memory file system where there is one.
const std::string& logPath()
{
    static const std::string path = [] {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(folder) + "/veltrano-fuzz-" + std::to_string(::getpid()) + ".log";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = fuzz::text(data, size);
    std::string_view keywordLine = fuzz::nextPart(rest, '\n');
    LogFilter filter;
    filter.enabled = !keywordLine.empty();
    while (!keywordLine.empty())
        if (const std::string_view k = fuzz::nextPart(keywordLine, ' '); !k.empty())
            filter.keywords.emplace_back(k);

    FILE* file = std::fopen(logPath().c_str(), "wb");
    FUZZ_CHECK(file);
    FUZZ_CHECK(std::fwrite(rest.data(), 1, rest.size(), file) == rest.size());
    FUZZ_CHECK(std::fclose(file) == 0);

    RecordingList list;
    SilentPrompter prompter;
    const std::string prefix = "[Asm]";
    const std::string document = "/src/prog (1).asm";
    ProcessLog(logPath(), {MessageTool::Assembler, prefix, document}, filter, list, prompter, MessageTexts{});
    FUZZ_CHECK(prompter.messages == 0);
    FUZZ_CHECK(list.appends <= 1);
    FUZZ_CHECK(list.lines.size() <= kMaxLogLines + 1);
    const std::size_t shown = std::min(list.lines.size(), kMaxLogLines);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string& line = list.lines[i];
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        if (filter.enabled) {
            FUZZ_CHECK(line.compare(0, prefix.size() + 1, prefix + " ") == 0);
            FUZZ_CHECK(line.size() <= prefix.size() + 1 + kMaxLogLineBytes);
            FUZZ_CHECK(AdmittingKeyword(line.substr(prefix.size() + 1), filter.keywords) != nullptr);
        } else {
            FUZZ_CHECK(line.size() <= kMaxLogLineBytes);
        }
    }
    if (list.lines.size() > kMaxLogLines)
        FUZZ_CHECK(list.lines.back().compare(0, 11, "[Veltrano] ") == 0);
    // Below the caps: without the filter every line arrives; and every message that arrives
    // is what the parsers read from its line after all the lines before it, dropped or not.
    if (rest.find('\r') == std::string_view::npos && rest.size() < kMaxLogLineBytes) {
        MessageChain chain(document);
        std::size_t lines = 0;
        std::size_t shownRow = 0;
        for (std::string_view r = rest; !r.empty(); ++lines) {
            const std::string line(fuzz::nextPart(r, '\n'));
            const ToolMessage m = chain.read(line, MessageTool::Assembler);
            if (filter.enabled && !AdmittingKeyword(line, filter.keywords))
                continue;
            FUZZ_CHECK(shownRow < list.messages.size());
            const ToolMessage& got = list.messages[shownRow++];
            FUZZ_CHECK(got.text == (filter.enabled ? prefix + " " + line : line));
            FUZZ_CHECK(got.line == m.line && got.file == m.file && got.namesPlace == m.namesPlace
                       && got.ofDocument == m.ofDocument && got.severity == m.severity && got.tool == m.tool);
            FUZZ_CHECK((got.message == 0) == (m.message == 0));
        }
        FUZZ_CHECK(shownRow == list.messages.size());
        if (!filter.enabled)
            FUZZ_CHECK(list.lines.size() == lines);
    }
    return 0;
}
