// A background check's output (whatever the assembler writes) read into its result
// (ReadCheckOutput). The first line of the input is the number of lines of the document,
// the rest the output.
// Checks: every output line is a message, cut at 64 KB, its text the line itself, or where the
// line names the check's private folder, the line with the document's folder in its place;
// every mark stands for a message of its line and lies within the document; the counts are no
// more than the messages; the result is the same every time.
#include "FuzzCheck.h"
#include "toolchain/CheckResult.h"

#include <set>
#include <string>
#include <vector>

using namespace vt;

namespace {

const std::string kPrivate = "/tmp/veltrano-check-Ab12Cd/";
const std::string kDocument = "/home/me/My src/";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = fuzz::text(data, size);
    const std::string_view first = fuzz::nextPart(rest, '\n');
    int lineCount = 0;
    for (char c : first.substr(0, 6))
        if (c >= '0' && c <= '9')
            lineCount = lineCount * 10 + (c - '0');
    const CheckResult r = ReadCheckOutput(rest, kPrivate + "prog (1).asm", kPrivate, kDocument, lineCount);
    const CheckResult again = ReadCheckOutput(rest, kPrivate + "prog (1).asm", kPrivate, kDocument, lineCount);
    FUZZ_CHECK(r.outcome == CheckOutcome::Done);
    FUZZ_CHECK(r.messages.size() == again.messages.size() && r.marks.size() == again.marks.size());
    FUZZ_CHECK(r.errors == again.errors && r.warnings == again.warnings);
    std::vector<std::string> lines;
    for (std::string_view output = rest; !output.empty() && lines.size() < kMaxLogLines;) {
        std::string line(fuzz::nextPart(output, '\n'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line.substr(0, kMaxLogLineBytes));
    }
    FUZZ_CHECK(r.messages.size() == lines.size());
    std::set<std::uint32_t> numbers;
    for (std::size_t i = 0; i < r.messages.size(); ++i) {
        const ToolMessage& m = r.messages[i];
        FUZZ_CHECK(m.text == again.messages[i].text);
        if (lines[i].find(kPrivate) == std::string::npos) {
            FUZZ_CHECK(m.text == lines[i]);
        } else {
            // (A private folder right after itself shows again after the first is replaced:
            // the document's folder ends in "/" as well. No tool writes that.)
            FUZZ_CHECK(m.text.find(kDocument) != std::string::npos);
        }
        FUZZ_CHECK(m.tool == MessageTool::Assembler);
        if (m.message != 0)
            numbers.insert(m.message);
    }
    FUZZ_CHECK(std::size_t(r.errors + r.warnings) <= numbers.size());
    for (const MessageMark& mark : r.marks) {
        FUZZ_CHECK(mark.row >= 0 && std::size_t(mark.row) < r.messages.size());
        const ToolMessage& m = r.messages[std::size_t(mark.row)];
        FUZZ_CHECK(m.line == mark.line && m.ofDocument);
        FUZZ_CHECK(mark.line >= 1 && mark.line <= lineCount);
        FUZZ_CHECK(mark.warning == (m.severity == Severity::Warning));
    }
    return 0;
}
