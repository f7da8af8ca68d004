/*
 * Checks with tables of cases how a tool's program and parameter texts become an argument vector.
 * SplitShellWords cuts a text into words by shell quoting and reports an open quote through
 * balanced. ToolArguments takes both texts and a callback that says whether a file exists; it uses
 * the program text whole if it names a file and otherwise splits it, then adds the parameter words
 * or returns a fault with an empty vector.
 */
#include "tools/ToolCommand.h"

#include <gtest/gtest.h>

#include <set>

namespace vt {
namespace {

using Words = std::vector<std::string>;

TEST(SplitShellWords, SplitsAsTheShellWithoutExpanding)
{
    struct Case {
        const char* text;
        Words words;
    };
    // Quotes group but do not end a word, so x"a b"y'c' is the single word "xa byc", and a bare
    // pair of quotes is an empty word. Within double quotes a backslash is dropped only before
    // characters such as $ or a backquote, so \n keeps it.
    const Case cases[] = {
        {"", {}},
        {"  \t\n ", {}},
        {"a  b\tc\nd", {"a", "b", "c", "d"}},
        {"\"a b\" 'c d'", {"a b", "c d"}},
        {"x\"a b\"y'c'", {"xa byc"}},
        {"\"\" ''", {"", ""}},
        {"a\\ b", {"a b"}},
        {"\\\"q\\' \\\\", {"\"q'", "\\"}},
        {"a\\\nb", {"ab"}},
        {"end\\", {"end\\"}},
        {"'\\n $HOME \"'", {"\\n $HOME \""}},
        {"\"\\$ \\` \\\" \\\\ \\n\"", {"$ ` \" \\ \\n"}},
        {"$HOME ~ *.asm $(rm -rf /) `id` ${X}", {"$HOME", "~", "*.asm", "$(rm", "-rf", "/)", "`id`", "${X}"}},
        {"a;b | c && d > e # f", {"a;b", "|", "c", "&&", "d", ">", "e", "#", "f"}},
        {"<SN>", {"<SN>"}},
    };
    for (const Case& c : cases) {
        const SplitWords split = SplitShellWords(c.text);
        EXPECT_TRUE(split.balanced) << c.text;
        EXPECT_EQ(split.words, c.words) << c.text;
    }
}

TEST(SplitShellWords, ReportsAnOpenQuote)
{
    // In "ok 'x''" the second quote closes x and the third opens a new one. The finished word "ok"
    // is dropped too.
    for (const char* text : {"'a", "a \"b", "\"a\\\"", "ok 'x''", "\"it's"}) {
        const SplitWords split = SplitShellWords(text);
        EXPECT_FALSE(split.balanced) << text;
        EXPECT_TRUE(split.words.empty()) << text;
    }
}

TEST(ToolArguments, ProgramWithBlanksQuotedOrNamingAFileWhole)
{
    // "/opt/it's" has a lone quote and would fail as unbalanced if split, so its case passes only
    // when the file check comes first.
    const std::set<std::string> files{"/opt/my tools/hex view", "/opt/it's"};
    const auto exists = [&](const std::string& p) { return files.count(p) > 0; };
    struct Case {
        const char* path;
        const char* params;
        Words argv;
        ToolArgv::Fault fault;
    };
    const Case cases[] = {
        {"/opt/my tools/hex view", "<SN> 'a b'", {"/opt/my tools/hex view", "<SN>", "a b"}, ToolArgv::Fault::None},
        {"\"/opt/my tools/hex view\"", "", {"/opt/my tools/hex view"}, ToolArgv::Fault::None},
        {"/opt/it's", "-v", {"/opt/it's", "-v"}, ToolArgv::Fault::None},
        // Not a file as a whole: its words, the first one the program.
        {"/usr/bin/env LANG=C", "ls", {"/usr/bin/env", "LANG=C", "ls"}, ToolArgv::Fault::None},
        {"gedit", "", {"gedit"}, ToolArgv::Fault::None},
        {"", "x", {}, ToolArgv::Fault::NoProgram},
        {"  ", "", {}, ToolArgv::Fault::NoProgram},
        {"''", "", {}, ToolArgv::Fault::NoProgram},
        {"/opt/missing 'x", "", {}, ToolArgv::Fault::UnbalancedPath},
        {"gedit", "\"a", {}, ToolArgv::Fault::UnbalancedParameters},
    };
    for (const Case& c : cases) {
        const ToolArgv got = ToolArguments(c.path, c.params, exists);
        EXPECT_EQ(got.argv, c.argv) << c.path;
        EXPECT_EQ(got.fault, c.fault) << c.path;
    }
}

} // namespace
} // namespace vt
