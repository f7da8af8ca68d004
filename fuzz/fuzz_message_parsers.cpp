// The tools' log lines read into messages (MessageChain). The first line of the input is the
// document's path, the rest the log, one line a row.
// Checks: a message with a line names a place; a file named is text of its message's rows;
// one of the document's is the document by name; only the parentheses rule reads a sign;
// rows of one message are consecutive and numbered in order; reading is the same every time;
// and a line that begins with the document's name and its tool's place ("name:N:",
// "name(N) :", "name [N]:") names line N of the document, whatever the name holds and
// whatever text follows.
#include "FuzzCheck.h"
#include "toolchain/MessageParsers.h"

#include <string>
#include <vector>

using namespace vt;

namespace {

bool same(const ToolMessage& a, const ToolMessage& b)
{
    return a.tool == b.tool && a.namesPlace == b.namesPlace && a.file == b.file && a.line == b.line
           && a.column == b.column && a.ofDocument == b.ofDocument && a.severity == b.severity && a.message == b.message;
}

std::vector<ToolMessage> readAll(const std::string& document, const std::vector<std::string>& rows)
{
    MessageChain chain(document);
    std::vector<ToolMessage> read;
    for (const std::string& row : rows)
        read.push_back(chain.read(row, MessageTool::Linker));
    return read;
}

// The tool's place after the document's name, read by a chain that has read nothing before.
void checkPlaceAfterName(const std::string& document, const std::string& name, const std::string& text, int n)
{
    const std::string number = std::to_string(n);
    const std::string lines[] = {"./" + name + ":" + number + ": error: " + text,
                                 name + "(" + number + ") : error: " + text, "./" + name + " [" + number + "]:"};
    for (const std::string& line : lines) {
        MessageChain chain(document);
        const ToolMessage m = chain.read(line, MessageTool::Assembler);
        FUZZ_CHECK(m.namesPlace);
        FUZZ_CHECK(m.line == n);
        FUZZ_CHECK(m.ofDocument);
        FUZZ_CHECK(m.severity == Severity::Error);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = fuzz::text(data, size);
    const std::string document(fuzz::nextPart(rest, '\n'));
    const std::string name = document.substr(document.rfind('/') == std::string::npos ? 0 : document.rfind('/') + 1);
    std::vector<std::string> rows;
    while (!rest.empty() && rows.size() < 256)
        rows.emplace_back(fuzz::nextPart(rest, '\n'));

    const std::vector<ToolMessage> read = readAll(document, rows);
    const std::vector<ToolMessage> again = readAll(document, rows);
    std::uint32_t highest = 0;
    std::size_t messageStarts = 0;  // the first row of the message the row belongs to
    for (std::size_t r = 0; r < read.size(); ++r) {
        const ToolMessage& m = read[r];
        FUZZ_CHECK(same(m, again[r]));
        FUZZ_CHECK(m.tool == MessageTool::Linker);
        FUZZ_CHECK(m.text.empty());
        if (m.line)
            FUZZ_CHECK(m.namesPlace);
        if (m.ofDocument)
            FUZZ_CHECK(m.namesPlace && NamesDocument(m.file, name));
        if (m.line && *m.line < 0)
            FUZZ_CHECK(rows[r].find('(') != std::string::npos);
        FUZZ_CHECK(m.column >= 0);
        if (m.column > 0)
            FUZZ_CHECK(m.line.has_value());
        // A message number is new (the next one) or the row before it's; unclaimed rows have none.
        if (m.message != 0) {
            if (m.message != highest) {
                FUZZ_CHECK(m.message == highest + 1);
                highest = m.message;
                messageStarts = r;
            } else {
                FUZZ_CHECK(r > 0 && read[r - 1].message == m.message);
            }
        } else {
            messageStarts = r;
        }
        if (!m.file.empty()) {
            bool inMessage = false;
            for (std::size_t k = messageStarts; k <= r && !inMessage; ++k)
                inMessage = rows[k].find(m.file) != std::string::npos;
            FUZZ_CHECK(inMessage);
        }
    }
    for (const std::string& row : rows)
        if (!row.empty()) {
            FUZZ_CHECK(NamesDocument(row, row));
            FUZZ_CHECK(NamesDocument("/tmp/" + row, row));
        }

    // A document name a tool could write (no ": ", which would start a message's text; not
    // fasm's banner or error line themselves).
    if (!name.empty() && name.find(": ") == std::string::npos && name.rfind("flat assembler ", 0) != 0
        && name.rfind("error: ", 0) != 0 && name.find('\r') == std::string::npos)
        checkPlaceAfterName(document, name, rows.empty() ? std::string() : rows[0],
                            int(rows.size() * 7919 + (rows.empty() ? 0 : rows[0].size())) + 1);
    return 0;
}
