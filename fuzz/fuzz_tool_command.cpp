// The tool command-line splitter (SplitShellWords, ToolArguments), over the program and
// parameter texts of a tool (0xFF apart in the input).
// Checks: an open quote gives no words; the words, quoted again as a shell would quote them
// (single quotes, and double quotes with backslashes), split back into the same words; the
// program is the first word and never empty.
#include "FuzzCheck.h"
#include "tools/ToolCommand.h"

#include <string>
#include <vector>

using namespace vt;

namespace {

std::string singleQuoted(const std::vector<std::string>& words)
{
    std::string text;
    for (const auto& w : words) {
        text += " '";
        for (char c : w)
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += "'";
    }
    return text;
}

std::string doubleQuoted(const std::vector<std::string>& words)
{
    std::string text;
    for (const auto& w : words) {
        text += "\t\"";
        for (char c : w) {
            if (c == '$' || c == '`' || c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += "\"";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = fuzz::text(data, size);
    const std::string path(fuzz::nextPart(rest, '\xFF'));
    const std::string parameters(rest);

    const SplitWords split = SplitShellWords(parameters);
    if (!split.balanced) {
        FUZZ_CHECK(split.words.empty());
    } else {
        for (const std::string& text : {singleQuoted(split.words), doubleQuoted(split.words)}) {
            const SplitWords again = SplitShellWords(text);
            FUZZ_CHECK(again.balanced);
            FUZZ_CHECK(again.words == split.words);
        }
    }

    for (const bool exists : {false, true}) {
        const ToolArgv argv = ToolArguments(path, parameters, [&](const std::string&) { return exists; });
        if (argv.fault == ToolArgv::Fault::None) {
            FUZZ_CHECK(!argv.argv.empty() && !argv.argv.front().empty());
            if (exists && path.find('/') != std::string::npos)
                FUZZ_CHECK(argv.argv.front() == path);
            FUZZ_CHECK(argv.argv.size() >= split.words.size());
        } else {
            FUZZ_CHECK(argv.argv.empty());
        }
    }
    return 0;
}
