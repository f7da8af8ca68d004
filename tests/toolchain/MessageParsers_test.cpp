// The tools' log lines read into messages: every row of logs captured from the real tools
// (fixtures/logs, written by capture.sh: nasm 2.16, yasm 1.3, GNU as and ld 2.40, fasm 1.73,
// gcc 12 for a column), in a folder "run (3)" with sources named "prog (1).asm" and the like.

#include "toolchain/MessageParsers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vt {
namespace {

constexpr const char* kFolder = "/tmp/veltrano-capture/run (3)/";  // where capture.sh ran the tools

std::vector<std::string> logLines(const std::string& name)
{
    std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/logs/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<ToolMessage> readLog(const std::string& name, const std::string& document)
{
    MessageChain chain(kFolder + document);
    std::vector<ToolMessage> messages;
    for (const std::string& line : logLines(name))
        messages.push_back(chain.read(line, MessageTool::Assembler));
    return messages;
}

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr Severity N = Severity::Note;
constexpr Severity None = Severity::None;

// What one row of a log names: a place (line, the file as the tool wrote it, whether that is
// the document) or none, and the severity.
struct Row {
    std::optional<int> line;
    Severity severity = None;
    const char* file = "";
    bool ofDocument = false;
};

// A log, the document the tools were given, and what each of its rows names.
struct Log {
    const char* name;
    const char* document;
    std::vector<Row> rows;
};

TEST(MessageParsers, EveryRowOfTheRealToolsLogs)
{
    const char* const prog = "./prog (1).asm";
    const char* const warn = "./warn (1).asm";
    const char* const gas = "./g (1).asm";
    const std::string gasFull = std::string(kFolder) + "g (1).asm";
    const std::string fasmFull = std::string(kFolder) + "f2 (1).asm";
    const std::string linked = std::string(kFolder) + "/./l (1).asm";  // ld's path from the debug information
    const std::string other = std::string(kFolder) + "/./d.asm";
    const std::string gasLinked = std::string(kFolder) + "./gl (1).asm";
    const std::vector<Log> logs = {
        // nasm -Xvc and yasm -X vc: "file(line) :", read after the whole name, not its "(1)".
        {"nasm-vc.log", "prog (1).asm",
         {{7, E, prog, true}, {8, E, prog, true}, {4, N, prog, true}, {9, E, prog, true}, {2, E, "inc (2).inc"}}},
        {"nasm-vc-bare.log", "prog (1).asm",
         {{7, E, "prog (1).asm", true},
          {8, E, "prog (1).asm", true},
          {4, N, "prog (1).asm", true},
          {9, E, "prog (1).asm", true},
          {2, E, "inc (2).inc"}}},
        // "%error value (3)" and "%warning careful (4)" name their own lines.
        {"nasm-vc-warnings.log", "warn (1).asm", {{4, W, warn, true}, {5, E, warn, true}, {6, E, warn, true}, {7, W, warn, true}}},
        {"yasm-vc.log", "warn (1).asm",
         {{5, E, warn, true}, {5, E, warn, true}, {6, W, warn, true}, {7, E, warn, true}, {7, E, warn, true}}},
        // nasm without -Xvc, yasm -X gnu: "file:line:".
        {"nasm-gnu.log", "prog (1).asm",
         {{7, E, prog, true}, {8, E, prog, true}, {4, N, prog, true}, {9, E, prog, true}, {2, E, "inc (2).inc"}}},
        {"nasm-gnu-warnings.log", "warn (1).asm", {{4, W, warn, true}, {5, E, warn, true}, {6, E, warn, true}, {7, W, warn, true}}},
        {"yasm-gnu.log", "warn (1).asm",
         {{5, E, warn, true}, {5, E, warn, true}, {6, W, warn, true}, {7, E, warn, true}, {7, E, warn, true}}},
        // GNU as: the heading names no place; "junk `(5)'" and ".error "bad (7) thing"" keep
        // their lines; a macro's error is on its line inside the macro, the invocation a note.
        {"as.log", "g (1).asm",
         {{},
          {7, E, gas, true},
          {8, W, gas, true},
          {9, E, gas, true},
          {10, W, gas, true},
          {11, E, gas, true},
          {4, E, gas, true},
          {12, N, gas, true}}},
        {"as-fullpath.log", "g (1).asm",
         {{},
          {7, E, gasFull.c_str(), true},
          {8, W, gasFull.c_str(), true},
          {9, E, gasFull.c_str(), true},
          {10, W, gasFull.c_str(), true},
          {11, E, gasFull.c_str(), true},
          {4, E, gasFull.c_str(), true},
          {12, N, gasFull.c_str(), true}}},
        // fasm: the banner and the echoed source lines ("movx eax, (5)") name no place; the
        // error takes the last place before it (inside the macro).
        {"fasm-macro.log", "f (1).asm",
         {{}, {9, E, "./f (1).asm", true}, {}, {4, E, "./f (1).asm", true}, {}, {}, {4, E, "./f (1).asm", true}}},
        {"fasm-parens.log", "f2 (1).asm", {{}, {3, E, "./f2 (1).asm", true}, {}, {}, {3, E, "./f2 (1).asm", true}}},
        {"fasm-fullpath.log", "f2 (1).asm",
         {{}, {3, E, fasmFull.c_str(), true}, {}, {}, {3, E, fasmFull.c_str(), true}}},
        {"fasm-include.log", "f3 (1).asm", {{}, {2, E, "./finc (2).inc"}, {}, {}, {2, E, "./finc (2).inc"}}},
        {"fasm-missing.log", "missing (1).asm", {{}, {{}, E}}},
        // ld: "in function" names no place, the reference below it does; "ld: cannot find
        // ./nothere (1).o" names none; without line information only an object's section.
        {"ld-undefined.log", "l (1).asm", {{}, {6, E, linked.c_str(), true}, {7, E, linked.c_str(), true}}},
        {"ld-gas.log", "gl (1).asm", {{}, {4, E, gasLinked.c_str(), true}}},
        {"ld-missing.log", "l (1).asm", {{{}, E}}},
        {"ld-nodebug.log", "l (1).asm", {{}, {{}, E, "./l (1).asm"}, {{}, E, "./l (1).asm"}}},
        // Two definitions: the place that comes first, or the first definition's when the
        // duplicate has no line.
        {"ld-multiple.log", "l (1).asm",
         {{}, {4, E, other.c_str()}, {}, {6, E, linked.c_str(), true}, {7, E, linked.c_str(), true}}},
        {"ld-multiple-other.log", "l (1).asm",
         {{}, {5, E, linked.c_str(), true}, {}, {6, E, linked.c_str(), true}, {7, E, linked.c_str(), true}}},
        {"ld-multiple-nodebug.log", "l (1).asm",
         {{}, {5, E, linked.c_str(), true}, {}, {6, E, linked.c_str(), true}, {7, E, linked.c_str(), true}}},
        // "file:line:column:"; gcc's echo of the source names no place.
        {"gcc-column.log", "c (1).c", {{}, {3, E, "./c (1).c", true}, {}, {}}},
    };
    for (const Log& log : logs) {
        const std::vector<std::string> lines = logLines(log.name);
        const std::vector<ToolMessage> read = readLog(log.name, log.document);
        ASSERT_EQ(read.size(), log.rows.size()) << log.name;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const ToolMessage& m = read[i];
            const Row& want = log.rows[i];
            SCOPED_TRACE(std::string(log.name) + ": " + lines[i]);
            EXPECT_EQ(m.line, want.line);
            EXPECT_EQ(m.namesPlace, want.line.has_value());
            EXPECT_EQ(m.severity, want.severity);
            if (want.line || *want.file) {
                EXPECT_EQ(m.file, want.file);
            }
            EXPECT_EQ(m.ofDocument, want.ofDocument);
        }
    }
    EXPECT_EQ(readLog("gcc-column.log", "c (1).c")[1].column, 11);
    EXPECT_EQ(readLog("as.log", "g (1).asm")[1].column, 0);
}

// fasm's message, ld's "in function" and its reference are one message each: their rows
// share a number, and every other message has its own.
TEST(MessageParsers, RowsOfOneMessageShareItsNumber)
{
    const auto numbers = [](const std::vector<ToolMessage>& read) {
        std::vector<std::uint32_t> n;
        for (const ToolMessage& m : read)
            n.push_back(m.message);
        return n;
    };
    EXPECT_EQ(numbers(readLog("fasm-macro.log", "f (1).asm")), (std::vector<std::uint32_t>{1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(numbers(readLog("ld-multiple.log", "l (1).asm")), (std::vector<std::uint32_t>{1, 1, 2, 2, 3}));
    EXPECT_EQ(numbers(readLog("as.log", "g (1).asm")), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The same messages with the document and a file beside it in a folder whose name holds a
// number (ld writes the path from the debug information), and a document whose name holds
// the formats' own characters.
TEST(MessageParsers, TheDocumentsNameIsMatchedWholeBeforeAnyNumberInIt)
{
    const struct {
        const char* document;
        const char* line;
        std::optional<int> at;
        bool ofDocument;
    } cases[] = {
        {"/src/prog (1).asm", "prog (1).asm(12) : error: x", 12, true},
        {"/src/prog (1).asm", "prog (1).asm(12,5) : error: x", {}, true},  // a place, unreadable
        {"/src/a(3) : b.asm", "a(3) : b.asm(12) : error: x", 12, true},
        {"/src/a:3:b.asm", "./a:3:b.asm:12: Error: x", 12, true},
        {"/src/a [3].asm", "./a [3].asm [12]:", 12, true},
        {"/src/x(3) :y.asm", "./x(3) :y.asm:5: Error: x", 5, true},  // no "(3) :" inside the name
        {"/src/ld.ok.asm", "./ld.ok.asm:5: Error: x", 5, true},      // no linker's name either
        {"/src/ld:", "./ld: [5]:", 5, true},
        {"/src/prog.asm", "prog.asm:5: Error: bad: Assembler messages:", 5, true},
        {"/d (3)/prog.asm", "/d (3)//./prog.asm:6: undefined reference to `x'", 6, true},
        {"/src/prog.asm", "myprog.asm(4) : error: x", 4, false},
        {"/src/prog.asm", "lib/prog.asm:4: Error: x", 4, true},
        // Lines in no tool's format: the parentheses after the document's name, else the first.
        {"/src/prog (1).asm", "**Error** prog (1).asm(12) Undefined symbol: X", 12, true},
        {"/src/prog.asm", "**Error** prog.asm(12) Undefined symbol: X", 12, true},
        {"/src/prog.asm", "**Error** other.asm(12) Undefined symbol: X", 12, false},
        {"/src/prog (1).asm", "prog (1).asm, pass 2: bad value (x)", {}, true},
    };
    for (const auto& c : cases) {
        MessageChain chain(c.document);
        const ToolMessage m = chain.read(c.line, MessageTool::Assembler);
        EXPECT_TRUE(m.namesPlace) << c.line;
        EXPECT_EQ(m.line, c.at) << c.line;
        if (c.at) {
            EXPECT_EQ(m.ofDocument, c.ofDocument) << c.line;
        }
    }
}

// Lines in no tool's format keep the rule of the first parentheses: the number between the
// first "(" and the first ")", which acts (colours the caret's line) even when it holds none.
TEST(MessageParsers, OtherLinesTakeTheFirstParentheses)
{
    const struct {
        const char* message;
        bool namesPlace;
        std::optional<int> line;
    } cases[] = {
        {"prog.asm(12) : error: x", true, 12},
        {"prog.asm(12,5) : error", true, {}},
        {"no brackets", false, {}},
        {"only ( open", false, {}},
        {"only ) close", false, {}},
        {"a) then (3)", true, {}},  // the first ")" stands before the first "("
        {"f(7) g(9)", true, 7},
        {"f( 7)", true, 7},
        {"f($1F) hexadecimal", true, 31},
        {"f(-3) signed", true, -3},
        {"(12) : error", true, 12},
        {"f(99999999999) too large", true, {}},
    };
    for (const auto& c : cases) {
        MessageChain chain("/src/hello.asm");
        const ToolMessage m = chain.read(c.message, MessageTool::Assembler);
        EXPECT_EQ(m.namesPlace, c.namesPlace) << c.message;
        EXPECT_EQ(m.line, c.line) << c.message;
    }
}

// Lines of the presets' tool chains captured earlier (nasm 2.16, yasm 1.3, GNU as and ld
// 2.40 in a folder "my (old) dir", sources with blanks and parentheses in their names), read
// without knowing the document.
TEST(MessageParsers, UnderstandsEveryPresetsToolChain)
{
    const struct {
        const char* message;
        std::optional<int> line;
        const char* file;
        Severity severity;
    } cases[] = {
        {"hello.asm(4) : error: parser: instruction expected", 4, "hello.asm", E},
        {"hello.asm(6) : warning: byte data exceeds bounds [-w+number-overflow]", 6, "hello.asm", W},
        {"hello.asm(6) : warning: value does not fit in 8 bit field", 6, "hello.asm", W},
        {"hello.asm(7) : error: undefined symbol `missing' (first use)", 7, "hello.asm", E},
        {"hello (two).asm:4: error: parser: instruction expected", 4, "hello (two).asm", E},
        {"g a(s).asm:4: Error: no such instruction: `movx %eax,%ebx'", 4, "g a(s).asm", E},
        {"g a(s).asm:5: Warning: 0x12c shortened to 0x2c", 5, "g a(s).asm", W},
        {"/tmp/mk/my (old) dir/g a(s).asm:5: Warning: 0x12c shortened to 0x2c", 5, "/tmp/mk/my (old) dir/g a(s).asm",
         W},
        {"/tmp/mk/my (old) dir//hello (2).asm:7: undefined reference to `missing'", 7,
         "/tmp/mk/my (old) dir//hello (2).asm", E},
        {"/tmp/mk/my (old) dir//hello (2).asm:5: multiple definition of `_start'; d.o:d.asm:(.text+0x0): "
         "first defined here",
         5, "/tmp/mk/my (old) dir//hello (2).asm", E},
        {"g a(s).asm:6:(.text+0x9): undefined reference to `missing'", 6, "g a(s).asm", E},
        {"example.asm [3]:", 3, "example.asm", E},
        {"my (old) dir/hello world.asm [12]:", 12, "my (old) dir/hello world.asm", E},
        {"example.asm [3] stoschar [1]:", 3, "example.asm", E},
        {"[Veltrano] Linking ... SUCCESSFULLY  [12]", {}, "", None},
        {"ld: cannot find h.o: No such file or directory", {}, "", E},
        {"ld: h.o: in function `_start':", {}, "", None},
    };
    for (const auto& c : cases) {
        MessageChain chain("");
        const ToolMessage m = chain.read(c.message, MessageTool::Assembler);
        EXPECT_EQ(m.line, c.line) << c.message;
        EXPECT_EQ(m.namesPlace, c.line.has_value()) << c.message;
        EXPECT_EQ(m.file, c.file) << c.message;
        EXPECT_EQ(m.severity, c.severity) << c.message;
    }
}

// fasm writes the place, the source line, at times "processed: ...", then the error, which
// takes the place; a second error or one without a place before it names none.
TEST(MessageParsers, FasmErrorLineTakesThePlacePrintedBeforeIt)
{
    const auto read = [](const std::vector<std::string>& lines) {
        MessageChain chain("/src/hello world.asm");
        std::vector<ToolMessage> messages;
        for (const std::string& line : lines)
            messages.push_back(chain.read(line, MessageTool::Assembler));
        return messages;
    };
    const auto unfiltered = read({"flat assembler  version 1.73.30  (16384 kilobytes memory)", "hello world.asm [12]:",
                                  "        mov eax,", "processed: mov eax,", "error: invalid operand."});
    EXPECT_EQ(unfiltered[4].line, 12);
    EXPECT_EQ(unfiltered[4].file, "hello world.asm");
    EXPECT_TRUE(unfiltered[4].ofDocument);
    EXPECT_FALSE(unfiltered[0].namesPlace);
    const auto noPlace = read({"flat assembler  version 1.73.30", "error: source file not found."});
    EXPECT_FALSE(noPlace[1].namesPlace);
    const auto twoErrors = read({"a.asm [2]:", "  mov eax,", "error: one.", "error: two."});
    EXPECT_EQ(twoErrors[2].line, 2);
    EXPECT_FALSE(twoErrors[3].line);
    EXPECT_EQ(twoErrors[0].line, 2);
    // A source line that looks like an error or a place is still the source line.
    const auto labelled = read({"a.asm [2]:", "error: db 0", "error: invalid value."});
    EXPECT_FALSE(labelled[1].namesPlace);
    EXPECT_EQ(labelled[2].line, 2);
}

TEST(MessageParsers, ParseWholeNumberAcceptsWhatTheJumpUnderstands)
{
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},     {"  12", 12},  {"+7", 7},         {"-3", -3},     {"$1F", 31},
        {"0x1f", 31},   {"0X10", 16},  {"-$10", -16},     {"12,5", {}},   {"12 ", {}},
        {"", {}},       {"  ", {}},    {"$", {}},         {"0x", {}},     {"abc", {}},
        {"2147483647", 2147483647},    {"2147483648", {}}, {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},             {"$100000000", {}}, {"1e3", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
}

TEST(MessageParsers, NamesDocumentOnlyForTheWholeName)
{
    const struct {
        const char* file;
        bool names;
    } cases[] = {
        {"", true},
        {"hello.asm", true},
        {"/tmp/my (old) dir//hello.asm", true},
        {"**Error** hello.asm", true},
        {"xhello.asm", false},
        {"hello.inc", false},
        {"hello", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesDocument(c.file, "hello.asm"), c.names) << c.file;
}

} // namespace
} // namespace vt
