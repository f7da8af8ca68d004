// gdb/MI output lines, captured from gdb 13.1 on this machine (the NASM template built with the
// NASM preset, a crashing program, a looping one), parsed into records.

#include "debugger/MiRecord.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using K = MiRecord::Kind;

// One input line and what the parser should make of it. A token of -1 stands for a line with no
// digits in front.
struct Case {
    const char* line;
    K kind;
    long long token;
    const char* cls;   // or the stream's text
};

// The first character after any token decides the kind, so the table has a line for each of them
// and for the prompt.
TEST(MiRecord, RecordKindsTokensAndClasses)
{
    // Stream texts are expected unescaped: \\n becomes a newline, and the octal \303\251 becomes
    // the two bytes c3 a9, one letter in UTF-8.
    const Case cases[] = {
        {"(gdb) ", K::Prompt, -1, ""},
        {"=thread-group-added,id=\"i1\"", K::NotifyAsync, -1, "thread-group-added"},
        {"~\"Reading symbols from ./hello...\\n\"", K::ConsoleStream, -1, "Reading symbols from ./hello...\n"},
        {"&\"Cannot insert breakpoint 0.\\n\"", K::LogStream, -1, "Cannot insert breakpoint 0.\n"},
        {"~\"86\\t        ret\\n\"", K::ConsoleStream, -1, "86\t        ret\n"},
        {"1^done", K::Result, 1, "done"},
        {"4^running", K::Result, 4, "running"},
        {"*running,thread-id=\"all\"", K::ExecAsync, -1, "running"},
        {"^exit", K::Result, -1, "exit"},
        {"10^exit", K::Result, 10, "exit"},
        {"+download,section=\".text\"", K::StatusAsync, -1, "download"},
        {"@\"in\\\\out\"", K::TargetStream, -1, "in\\out"},
        {"~\"caf\\303\\251\"", K::ConsoleStream, -1, "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        // Adds the input line to a failure report, since all cases share the same checks.
        SCOPED_TRACE(c.line);
        const MiRecord r = ParseMiLine(c.line);
        EXPECT_EQ(r.kind, c.kind) << r.error;
        EXPECT_EQ(r.token, c.token);
        // A stream has its content in text, the other kinds have a class in cls, so one table
        // column serves both. The prompt takes the second branch with an empty class.
        if (c.kind == K::ConsoleStream || c.kind == K::LogStream || c.kind == K::TargetStream)
            EXPECT_EQ(r.text, c.cls);
        else
            EXPECT_EQ(r.cls, c.cls);
    }
}

// Follows a nested record: a tuple inside the results, and a list inside that tuple.
TEST(MiRecord, StoppedRecordGivesTheFrame)
{
    // The function name holds square brackets within quotes; they must stay part of the string and
    // not open a list.
    const MiRecord r = ParseMiLine(
        "*stopped,reason=\"breakpoint-hit\",disp=\"keep\",bkptno=\"1\",frame={addr=\"0x0000000000401060\","
        "func=\"print_line[copy]\",args=[],file=\"hello.asm\",fullname=\"/tmp/dbgcap/hello.asm\",line=\"86\","
        "arch=\"i386:x86-64\"},thread-id=\"1\",stopped-threads=\"all\",core=\"1\"");
    // An ASSERT with the parser's error, because the lookups below mean nothing if the line was
    // refused.
    ASSERT_EQ(r.kind, K::ExecAsync) << r.error;
    EXPECT_EQ(r.cls, "stopped");
    EXPECT_EQ(r.results.str("reason"), "breakpoint-hit");
    const MiValue* frame = r.results.find("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->kind, MiValue::Kind::Tuple);
    EXPECT_EQ(frame->str("func"), "print_line[copy]");
    EXPECT_EQ(frame->str("line"), "86");
    // args=[] has to be found as a list without items, which is different from a missing name,
    // where find gives a null pointer.
    ASSERT_NE(frame->find("args"), nullptr);
    EXPECT_EQ(frame->find("args")->kind, MiValue::Kind::List);
    EXPECT_TRUE(frame->find("args")->items.empty());
    EXPECT_EQ(r.results.str("core"), "1");
}

TEST(MiRecord, ListsOfValuesAndOfTuples)
{
    // The empty names must be kept. A register's number is its position, so dropping them would
    // renumber whatever follows.
    const MiRecord names = ParseMiLine("^done,register-names=[\"rax\",\"rbx\",\"rcx\",\"\",\"\"]");
    ASSERT_EQ(names.kind, K::Result) << names.error;
    const MiValue* list = names.results.find("register-names");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 5u);
    // An item is a pair of name and value; the members of a plain list are read through second.
    EXPECT_EQ(list->items[1].second.text, "rbx");
    EXPECT_EQ(list->items[3].second.text, "");

    const MiRecord values = ParseMiLine(
        "6^done,register-values=[{number=\"0\",value=\"0x60c0f5e\"},{number=\"16\",value=\"0x401003\"},"
        "{number=\"17\",value=\"0x202\"}]");
    ASSERT_EQ(values.kind, K::Result) << values.error;
    EXPECT_EQ(values.token, 6);
    const MiValue* regs = values.results.find("register-values");
    ASSERT_NE(regs, nullptr);
    ASSERT_EQ(regs->items.size(), 3u);
    // The index is the position in the reply, not the register number: item 2 describes register
    // 17.
    EXPECT_EQ(regs->items[2].second.str("number"), "17");
    EXPECT_EQ(regs->items[2].second.str("value"), "0x202");

    const MiRecord memory = ParseMiLine("^done,memory=[{begin=\"0x0000000000402000\",offset=\"0x0000000000000000\","
                                        "end=\"0x0000000000402008\",contents=\"48656c6c6f2c2077\"}]");
    ASSERT_EQ(memory.kind, K::Result) << memory.error;
    EXPECT_EQ(memory.results.find("memory")->items[0].second.str("contents"), "48656c6c6f2c2077");

    // A list of results, the form gdb uses in a few older records.
    const MiRecord results = ParseMiLine("^done,frames=[frame={level=\"0\"},frame={level=\"1\"}]");
    ASSERT_EQ(results.kind, K::Result) << results.error;
    // In a list of results each member keeps its own name in first, and the same name may occur
    // more than once.
    EXPECT_EQ(results.results.find("frames")->items[1].first, "frame");
}

// The escaped quotes must not end the string early; they come out as plain quotes, and the double
// space is kept.
TEST(MiRecord, ErrorsWithEscapedQuotes)
{
    const MiRecord r = ParseMiLine("3^error,msg=\"No symbol table is loaded.  Use the \\\"file\\\" command.\"");
    ASSERT_EQ(r.kind, K::Result) << r.error;
    EXPECT_EQ(r.cls, "error");
    EXPECT_EQ(r.results.str("msg"), "No symbol table is loaded.  Use the \"file\" command.");

    // Newer gdb errors can carry a second result after msg, which must be readable by its name.
    const MiRecord code = ParseMiLine("^error,msg=\"Undefined MI command: bogus-command\",code=\"undefined-command\"");
    EXPECT_EQ(code.results.str("code"), "undefined-command");
}

// Input the parser cannot read has to come back as an Invalid record with a reason, without a
// crash or a half-filled result.
TEST(MiRecord, GarbageIsReportedNotParsed)
{
    const char* const garbage[] = {
        "Hello, world",                        // the program's own output
        "",                                    // an empty line
        "^done,bkpt={number=\"1\"",            // cut short
        "^done,value=\"13",                    // an unterminated string
        "~\"text\" trailing",                  // text after a stream
        "^done,=\"x\"",                        // no name
        "^done,a=\"1\"b=\"2\"",                // no comma
        "^",                                   // no class
        "^done,x=[{a=\"1\"},]",                // an empty member
        "123",                                 // a token alone
        "^done,x=\"\\",                        // an escape at the end
    };
    for (const char* line : garbage) {
        SCOPED_TRACE(line);
        const MiRecord r = ParseMiLine(line);
        EXPECT_EQ(r.kind, K::Invalid);
        // The whole line is kept unchanged, so a caller can still show it, for instance when it is
        // the program's own output.
        EXPECT_EQ(r.text, line);
        EXPECT_FALSE(r.error.empty());
    }
    // Deep nesting is refused, not followed until the stack runs out.
    const std::string deep = "^done,x=" + std::string(100000, '[');
    EXPECT_EQ(ParseMiLine(deep).kind, K::Invalid);
}

// Both characters have to go before the class is read, or the class would be "done\r" and match
// nothing.
TEST(MiRecord, CarriageReturnsAtTheEndAreDropped)
{
    const MiRecord r = ParseMiLine("5^done\r\n");
    EXPECT_EQ(r.kind, K::Result);
    EXPECT_EQ(r.cls, "done");
}

// Words that gdb can read as they stand are left bare; the others get quotes, with escapes inside
// them.
TEST(MiRecord, QuotingParameters)
{
    EXPECT_EQ(MiQuote("hello.asm:86"), "hello.asm:86");
    EXPECT_EQ(MiQuote("&message"), "&message");
    EXPECT_EQ(MiQuote("$rax + 1"), "\"$rax + 1\"");
    EXPECT_EQ(MiQuote("/tmp/my prog"), "\"/tmp/my prog\"");
    // Both the quote and the backslash get a backslash in front: a"b\c has 5 characters, and the
    // result has 9 with the outer quotes.
    EXPECT_EQ(MiQuote("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // Without quotes an empty parameter would vanish from the command and the next one would take
    // its place.
    EXPECT_EQ(MiQuote(""), "\"\"");
    EXPECT_EQ(MiQuote("-x"), "\"-x\"");  // never taken for an option
    // A real newline would end the command halfway, so it is written as a backslash and an n.
    EXPECT_EQ(MiQuote("a\nb"), "\"a\\nb\"");
}

} // namespace
} // namespace vt
