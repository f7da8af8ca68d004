// The session over gdb's own answers, captured by fixtures/capture.sh from gdb on programs
// built with nasm and ld (frame.asm: a stack frame, data labels, a .bss buffer, SSE and x87
// code and a macro; a crash; FASM's template without symbols; NASM's 32-bit template).

#include "MiReplay.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::MiReplay;

const DebugRegister* reg(const DebugSession& s, const std::string& name)
{
    for (const DebugRegister& r : s.registers())
        if (r.name == name)
            return &r;
    return nullptr;
}

const DebugWatch* watch(const DebugSession& s, const std::string& expression)
{
    for (const DebugWatch& w : s.watches())
        if (w.expression == expression)
            return &w;
    return nullptr;
}

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gdb.loaded());
        s.setIntelSyntax(true);
        for (const auto& [name, shape] : test::FrameLabels())
            s.addWatch(name, shape);
        s.start("./frame", {47}, "");
        gdb.play(s);
        ASSERT_EQ(s.state(), DebugState::Stopped);
    }
    MiReplay gdb{"frame.mi"};
    DebugSession s{"frame.asm"};
};

TEST_F(Frame, StopInARoutineReadsTheStackTheFramesAndTheInstructions)
{
    EXPECT_EQ(s.stop().line, 47);
    EXPECT_EQ(s.pointerSize(), 8);
    // From rsp up: the saved rdi, the saved rbp (where rbp points), the return address into
    // _start, the pushed pointer into the .bss buffer.
    ASSERT_EQ(s.stack().size(), std::size_t(DebugSession::StackSlots));
    EXPECT_EQ(s.stack()[0].address, 0x7fffffffe4c8u);
    EXPECT_EQ(s.stack()[1].value, 3u);
    EXPECT_EQ(s.framePointer(), std::optional<std::uint64_t>(s.stack()[2].address));
    EXPECT_EQ(s.stack()[3].value, 0x401013u);
    EXPECT_EQ(s.stack()[3].symbol, "_start+19");
    EXPECT_EQ(s.stack()[4].symbol, "buffer+8");
    EXPECT_EQ(s.stack()[5].symbol, "");
    for (const StackSlot& slot : s.stack())
        EXPECT_FALSE(slot.changed);

    ASSERT_EQ(s.frames().size(), 2u);
    EXPECT_EQ(s.frames()[0].function, "square");
    EXPECT_EQ(s.frames()[0].line, 47);
    EXPECT_EQ(s.frames()[1].function, "_start");
    EXPECT_EQ(s.frames()[1].line, 29);

    // The whole routine, in address order, the instruction at the stop marked.
    ASSERT_GE(s.currentInstruction(), 0);
    const Instruction& at = s.disassembly()[std::size_t(s.currentInstruction())];
    EXPECT_EQ(at.address, 0x401054u);
    EXPECT_EQ(at.line, 47);
    EXPECT_EQ(at.function, "square");
    EXPECT_EQ(s.disassembly().front().text, "push   rbp");
    EXPECT_EQ(s.disassembly().front().line, 43);
    EXPECT_TRUE(s.disassemblyError().empty());

    // The general registers, the segments and the flags.
    ASSERT_NE(reg(s, "rbp"), nullptr);
    EXPECT_EQ(reg(s, "rsp")->number, std::optional<std::uint64_t>(0x7fffffffe4c8u));
    EXPECT_EQ(reg(s, "cs")->number, std::optional<std::uint64_t>(0x33));
    EXPECT_EQ(reg(s, "IF")->value, "1");
    EXPECT_EQ(reg(s, "ZF")->value, "0");
    EXPECT_FALSE(reg(s, "rax")->changed);  // the first stop highlights nothing
}

TEST_F(Frame, DataLabelsShowAsDeclared)
{
    struct Case {
        const char* label;
        WatchFormat format;
        const char* value;
    };
    const Case cases[] = {
        {"count", WatchFormat::Natural, "3"},
        {"pi", WatchFormat::Natural, "3.25"},
        {"values", WatchFormat::Natural, "{1, 2, -3}"},
        {"values", WatchFormat::Hex, "{0x0001, 0x0002, 0xfffd}"},
        {"values", WatchFormat::Decimal, "{1, 2, -3}"},
        {"title", WatchFormat::Natural, "\"Frame\\n\\0\""},
        {"title", WatchFormat::Hex, "{0x46, 0x72, 0x61, 0x6d, 0x65, 0x0a, 0x00}"},
        {"flag", WatchFormat::Character, "\"\\x07\""},
        {"total", WatchFormat::Natural, "0"},
    };
    for (const Case& c : cases) {
        const DebugWatch* w = watch(s, c.label);
        ASSERT_NE(w, nullptr) << c.label;
        s.setWatchFormat(w->id, c.format);
        EXPECT_EQ(w->value, c.value) << c.label << " " << int(c.format);
        EXPECT_FALSE(w->failed);
    }
    EXPECT_EQ(watch(s, "count")->address, std::optional<std::uint64_t>(0x402000));
    EXPECT_EQ(watch(s, "buffer")->bytes.size(), 32u);
    EXPECT_EQ(watch(s, "total")->address, std::optional<std::uint64_t>(0x40203c));
}

TEST_F(Frame, ExpressionWatchesTheirFormatsAndErrors)
{
    const int twice = s.addWatch("$rdi * 2");
    s.addWatch("nosuch");
    s.addWatch("(char)$rdi");
    gdb.play(s, "square");
    EXPECT_EQ(watch(s, "$rdi * 2")->value, "6");
    EXPECT_TRUE(watch(s, "nosuch")->failed);
    // gdb's reason, not "unable to create variable object".
    EXPECT_EQ(watch(s, "nosuch")->value, "No symbol \"nosuch\" in current context.");
    EXPECT_EQ(watch(s, "(char)$rdi")->value, "3 '\\003'");
    s.setWatchFormat(twice, WatchFormat::Hex);
    gdb.play(s, "square");
    EXPECT_EQ(watch(s, "$rdi * 2")->value, "0x6");
    // Removed: gdb's variable object goes too.
    s.removeWatch(twice);
    const auto c = s.takeCommands();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NE(c[0].find("-var-delete var1"), std::string::npos);
    EXPECT_EQ(watch(s, "$rdi * 2"), nullptr);
}

TEST_F(Frame, StepOutReturnsToTheCallerAndMarksWhatChanged)
{
    s.stepOut();
    gdb.play(s, "finished");
    ASSERT_EQ(s.state(), DebugState::Stopped);
    EXPECT_EQ(s.stop().line, 30);
    ASSERT_EQ(s.frames().size(), 1u);
    EXPECT_EQ(s.frames()[0].function, "_start");
    // rax holds the square; the return address and the saved rbp are popped.
    EXPECT_EQ(reg(s, "rax")->number, std::optional<std::uint64_t>(9));
    EXPECT_TRUE(reg(s, "rax")->changed);
    EXPECT_TRUE(reg(s, "rsp")->changed);
    EXPECT_FALSE(reg(s, "rbx")->changed);
    ASSERT_FALSE(s.stack().empty());
    EXPECT_EQ(s.stack()[0].symbol, "buffer+8");
    // The routine changed: _start's instructions now, the call's return marked.
    ASSERT_GE(s.currentInstruction(), 0);
    EXPECT_EQ(s.disassembly()[std::size_t(s.currentInstruction())].function, "_start");

    // In the outermost frame gdb refuses: the program stays stopped and the user is told.
    s.takeMessages();
    MiReplay rest{"frame.mi"};
    s.stepOut();
    const auto c = s.takeCommands();
    ASSERT_EQ(c.size(), 1u);
    s.feed(c[0].substr(0, c[0].find('-')) + "^error,msg=\"\\\"finish\\\" not meaningful in the outermost frame.\"");
    EXPECT_EQ(s.state(), DebugState::Stopped);
    const auto m = s.takeMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].detail, "\"finish\" not meaningful in the outermost frame.");
}

TEST_F(Frame, VectorAndX87PagesTheMemoryScrolledAndAByteTypedOver)
{
    s.stepOut();
    gdb.play(s, "finished");
    s.stepOver();
    gdb.play(s, "macro");
    // Over the macro's line, then four more lines, the stops between not read.
    for (int step = 0; step < 4; ++step) {
        s.stepOver();
        gdb.playOnly(s, "-exec-next", "vectors");
    }
    s.stepOver();
    gdb.play(s, "vectors");
    EXPECT_EQ(s.stop().line, 36);
    EXPECT_EQ(watch(s, "total")->value, "9");
    EXPECT_TRUE(watch(s, "buffer")->changed);

    // The processor's pages: the live description names them.
    const unsigned available = s.availableGroups();
    EXPECT_TRUE(available & groupBit(RegisterGroup::Sse));
    EXPECT_TRUE(available & groupBit(RegisterGroup::X87));
    EXPECT_TRUE(available & groupBit(RegisterGroup::Segments));
    for (const RegisterGroup page : {RegisterGroup::Sse, RegisterGroup::Avx, RegisterGroup::Avx512, RegisterGroup::X87}) {
        if (!(available & groupBit(page)))
            continue;
        s.setRegisterGroups(groupBit(page));
        gdb.play(s, "vectors");
    }
    ASSERT_NE(reg(s, "xmm0"), nullptr);
    ASSERT_EQ(reg(s, "xmm0")->vector.size(), 16u);
    EXPECT_EQ(FormatVector(reg(s, "xmm0")->vector, VectorFormat::Doubles), "6.5 0");
    EXPECT_EQ(FormatVector(reg(s, "xmm0")->vector, VectorFormat::Qwords), "401a000000000000 0000000000000000");
    EXPECT_EQ(reg(s, "st0")->natural, "3.25");
    if (available & groupBit(RegisterGroup::Avx)) {
        ASSERT_EQ(reg(s, "ymm0")->vector.size(), 32u);
        EXPECT_EQ(FormatVector(reg(s, "ymm0")->vector, VectorFormat::Doubles), "6.5 0 0 0");
    }
    if (available & groupBit(RegisterGroup::Avx512)) {
        ASSERT_EQ(reg(s, "zmm0")->vector.size(), 64u);
        ASSERT_NE(reg(s, "k0"), nullptr);
        EXPECT_TRUE(reg(s, "k0")->number.has_value());
    }

    // The memory at a label, scrolled up once: the rows above come in before it.
    s.setMemoryAddress("count");
    gdb.play(s, "vectors");
    ASSERT_EQ(s.memory().size(), std::size_t(DebugSession::MemoryBytes));
    EXPECT_EQ(s.memoryAddress(), 0x402000u);
    s.growMemory(false);
    gdb.play(s, "vectors");
    EXPECT_EQ(s.memoryAddress(), 0x401f00u);
    ASSERT_EQ(s.memory().size(), 320u);
    EXPECT_EQ(s.memory()[256], 3);
    // A byte typed over total: written, then the memory and the watches read again.
    s.writeMemory(0x40203c, 0x2a);
    gdb.play(s, "vectors");
    EXPECT_EQ(s.memory()[0x40203c - 0x401f00], 0x2a);
    EXPECT_TRUE(s.memoryError().empty());
}

TEST_F(Frame, StepInstructionAndTheEndOfTheProgram)
{
    s.stepOut();
    gdb.play(s, "finished");
    s.stepOver();
    gdb.play(s, "macro");
    for (int step = 0; step < 5; ++step) {
        s.stepOver();
        gdb.playOnly(s, "-exec-next", "vectors");
    }
    const int before = s.currentInstruction();
    s.stepInstruction();
    // Still in _start: its instructions are kept, and the mark that moved is news.
    EXPECT_TRUE(gdb.play(s, "instruction") & ChangedDisassembly);
    EXPECT_EQ(s.currentInstruction(), before + 1);
    EXPECT_EQ(s.stop().line, 37);
    EXPECT_EQ(reg(s, "rip")->number, std::optional<std::uint64_t>(0x40103e));
    EXPECT_TRUE(reg(s, "rip")->changed);
    s.continueRun();
    gdb.play(s, "exit");
    EXPECT_EQ(s.state(), DebugState::Exited);
    EXPECT_EQ(s.stop().reason, "exited-normally");
    EXPECT_EQ(s.stop().exitCode, 0);
}

TEST(Replay, ACrashTellsTheSignalAndItsInstruction)
{
    MiReplay gdb{"crash.mi"};
    DebugSession s{"crash.asm"};
    s.setIntelSyntax(true);
    s.start("./crash", {}, "");
    gdb.play(s);
    ASSERT_EQ(s.state(), DebugState::Stopped);
    EXPECT_EQ(s.stop().signalName, "SIGSEGV");
    const auto messages = s.takeMessages();
    const auto told = std::find_if(messages.begin(), messages.end(),
                                   [](const DebugMessage& m) { return m.kind == DebugMessage::Signal; });
    ASSERT_NE(told, messages.end());
    EXPECT_EQ(told->detail, "SIGSEGV");
    EXPECT_EQ(told->meaning, "Segmentation fault");
    EXPECT_EQ(told->line, 5);
    EXPECT_EQ(told->instruction, "mov    rbx,QWORD PTR [rax]");
    // Continued, the program is ended by the signal.
    s.continueRun();
    gdb.play(s);
    EXPECT_EQ(s.state(), DebugState::Exited);
    const auto end = s.takeMessages();
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].kind, DebugMessage::ExitedBySignal);
    EXPECT_EQ(end[0].detail, "SIGSEGV");
}

TEST(Replay, WithoutSymbolsTheInstructionsComeFromAWindowAfterThePc)
{
    MiReplay gdb{"fasm.mi"};
    DebugSession s{"fasm.asm"};
    s.setIntelSyntax(true);
    s.start("./fasm", {28}, "");
    gdb.play(s);
    ASSERT_EQ(s.state(), DebugState::Stopped);
    EXPECT_EQ(s.stop().line, 0);
    ASSERT_GE(s.currentInstruction(), 0);
    EXPECT_EQ(s.currentInstruction(), 0);
    EXPECT_GT(s.disassembly().size(), 5u);
    for (const Instruction& i : s.disassembly())
        EXPECT_EQ(i.line, 0);
    EXPECT_TRUE(s.disassembly()[0].function.empty());
}

TEST(Replay, AThirtyTwoBitProgramHasAStackOfDwords)
{
    MiReplay gdb{"hello32.mi"};
    DebugSession s{"hello32.asm"};
    s.start("./hello32", {4}, "");
    gdb.play(s);
    ASSERT_EQ(s.state(), DebugState::Stopped);
    EXPECT_EQ(s.pointerSize(), 4);
    ASSERT_FALSE(s.stack().empty());
    ASSERT_NE(reg(s, "esp"), nullptr);
    EXPECT_EQ(s.stack()[0].address, *reg(s, "esp")->number);
    EXPECT_EQ(s.stack()[1].address, s.stack()[0].address + 4);
}

} // namespace
} // namespace vt
