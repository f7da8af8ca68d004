// The debugging session driven by gdb output lines captured from gdb 13.1 on this machine
// (tokens as the session numbers its commands), without gdb.

#include "debugger/DebugSession.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The command of the last taken batch that starts with text (after its token); "" if none.
std::string findCommand(const std::vector<std::string>& commands, const std::string& text, long long* token = nullptr)
{
    // A command is its token followed by its text, as in 3-inferior-tty-set. Skipping the digits
    // lets a test name the text without knowing the number; the first match in sending order wins.
    for (const std::string& c : commands) {
        const size_t start = c.find_first_not_of("0123456789");
        if (c.compare(start, text.size(), text) == 0) {
            // Asking for the token needs a command that begins with digits, since stoll throws on
            // an empty text.
            if (token)
                *token = std::stoll(c.substr(0, start));
            return c;
        }
    }
    // The caller's token is left as it was when nothing matches.
    return {};
}

// A register's number is its position in this list: rax is 0, rip 16 and eflags 17. The later
// records name registers by these numbers alone.
const char* const RegisterNames =
    "^done,register-names=[\"rax\",\"rbx\",\"rcx\",\"rdx\",\"rsi\",\"rdi\",\"rbp\",\"rsp\",\"r8\",\"r9\",\"r10\","
    "\"r11\",\"r12\",\"r13\",\"r14\",\"r15\",\"rip\",\"eflags\",\"cs\",\"ss\",\"ds\",\"es\",\"fs\",\"gs\",\"st0\"]";

const char* const StoppedAtSyscall =
    "*stopped,reason=\"breakpoint-hit\",disp=\"keep\",bkptno=\"1\",frame={addr=\"0x000000000040105e\","
    "func=\"print_line[copy]\",args=[],file=\"hello.asm\",fullname=\"/tmp/dbgcap/hello.asm\",line=\"85\","
    "arch=\"i386:x86-64\"},thread-id=\"1\",stopped-threads=\"all\",core=\"1\"";

// The tests play gdb's part: they call the session, take the commands it queued, feed replies
// under the matching tokens and look at the state. Taking commands empties the queue, so a batch
// that is to be answered must be kept in a variable. Each test gets a new fixture and so a new
// session.
class Session : public ::testing::Test {
protected:
    // The source name given here is the one that appears after --source in the breakpoint
    // commands.
    DebugSession s{"hello.asm"};

    // Feeds a line that answers the command starting with text, under that command's token.
    unsigned answer(const std::vector<std::string>& commands, const std::string& text, const std::string& record)
    {
        // If the command is missing, the check fails but the test goes on, and the record is fed
        // under -1.
        long long token = -1;
        EXPECT_NE(findCommand(commands, text, &token), "") << text;
        return s.feed(std::to_string(token) + record);
    }

    // Started with a breakpoint at line 85, stopped there, registers read.
    void startAndStop()
    {
        // The calls below keep gdb's order: replies to the start commands, then running, then the
        // stop. The register queries are not in the first batch; the stop makes the session queue
        // them.
        s.start("/tmp/dbgcap/hello", {85}, "/dev/pts/7");
        const auto commands = s.takeCommands();
        answer(commands, "-data-list-register-names", RegisterNames);
        answer(commands, "-break-insert",
               "^done,bkpt={number=\"1\",type=\"breakpoint\",disp=\"keep\",enabled=\"y\",addr=\"0x000000000040105e\","
               "file=\"hello.asm\",fullname=\"/tmp/dbgcap/hello.asm\",line=\"85\",thread-groups=[\"i1\"],times=\"0\","
               "original-location=\"hello.asm:85\"}");
        answer(commands, "-exec-run", "^running");
        s.feed("*running,thread-id=\"all\"");
        EXPECT_EQ(s.state(), DebugState::Running);
        s.feed(StoppedAtSyscall);
        stopCommands = s.takeCommands();
        // The list of changed registers is answered before the values, as in the later steps that
        // check the marks.
        answer(stopCommands, "-data-list-changed-registers", "^done,changed-registers=[\"0\",\"1\",\"2\",\"16\",\"17\"]");
        answer(stopCommands, "-data-list-register-values",
               "^done,register-values=[{number=\"0\",value=\"0x1\"},{number=\"1\",value=\"0x40200c\"},"
               "{number=\"16\",value=\"0x40105e\"},{number=\"17\",value=\"0x246\"}]");
    }
    // What the session asked at the first stop. startAndStop has already taken it, so a test's
    // next batch does not hold it again.
    std::vector<std::string> stopCommands;
};

TEST_F(Session, StartSendsTerminalProgramBreakpointsAndRun)
{
    // The space in the path is there to show that the program's name is sent in quotes.
    s.start("/tmp/my prog", {85, 20}, "/dev/pts/7");
    const auto c = s.takeCommands();
    EXPECT_NE(findCommand(c, "-gdb-set mi-async on"), "");
    EXPECT_NE(findCommand(c, "-gdb-set startup-with-shell off"), "");
    // Compared whole, so the token 3 and the closing line feed are checked too.
    EXPECT_EQ(findCommand(c, "-inferior-tty-set"), "3-inferior-tty-set /dev/pts/7\n");
    EXPECT_NE(findCommand(c, "-file-exec-and-symbols \"/tmp/my prog\""), "");
    EXPECT_NE(findCommand(c, "-break-insert --source hello.asm --line 85"), "");
    EXPECT_NE(findCommand(c, "-break-insert --source hello.asm --line 20"), "");
    // gdb acts on a command once its line ends, so the last one of the batch needs its own line
    // feed.
    EXPECT_EQ(findCommand(c, "-exec-run").back(), '\n');
    EXPECT_TRUE(s.takeCommands().empty());
}

TEST_F(Session, StopGivesPlaceRegistersAndNoHighlightAtFirst)
{
    startAndStop();
    EXPECT_EQ(s.state(), DebugState::Stopped);
    EXPECT_EQ(s.stop().line, 85);
    EXPECT_EQ(s.stop().reason, "breakpoint-hit");
    // Breakpoints are looked up by source line; the number is the one gdb gave in its reply.
    EXPECT_EQ(s.breakpoints().at(85).number, 1);
    // The highest index read below is 17, so the test must end here if there are fewer than 18.
    ASSERT_GE(s.registers().size(), 18u);
    EXPECT_EQ(s.registers()[0].name, "rax");
    EXPECT_EQ(s.registers()[0].number, 1u);  // the number of the system call write
    EXPECT_EQ(s.registers()[16].name, "rip");
    EXPECT_EQ(s.registers()[17].name, "eflags");
    // 0x246 is 0x200 (IF), 0x40 (ZF), 0x4 (PF) and 0x2, a reserved bit that gets no name. The
    // names go from the lowest bit up.
    EXPECT_EQ(DecodeFlags(*s.registers()[17].number), "PF ZF IF");
    // gdb did list registers 0, 1, 2, 16 and 17 as changed, but at the first stop there is no
    // earlier one to compare with, so none is marked.
    for (const auto& r : s.registers())
        EXPECT_FALSE(r.changed) << r.name;
}

TEST_F(Session, StepOverMarksTheChangedRegisters)
{
    startAndStop();
    s.stepOver();
    auto c = s.takeCommands();
    answer(c, "-exec-next", "^running");
    EXPECT_EQ(s.state(), DebugState::Running);
    s.feed("*stopped,reason=\"end-stepping-range\",frame={addr=\"0x0000000000401060\",func=\"print_line[copy]\","
           "args=[],file=\"hello.asm\",fullname=\"/tmp/dbgcap/hello.asm\",line=\"86\",arch=\"i386:x86-64\"},"
           "thread-id=\"1\",stopped-threads=\"all\",core=\"1\"");
    c = s.takeCommands();
    // Only rax and rip are listed this time, and this is the second stop, so now the marks must
    // appear.
    answer(c, "-data-list-changed-registers", "^done,changed-registers=[\"0\",\"16\"]");
    const unsigned changed = answer(c, "-data-list-register-values",
                                    "^done,register-values=[{number=\"0\",value=\"0xd\"},{number=\"1\",value=\"0x40200c\"},"
                                    "{number=\"16\",value=\"0x401060\"},{number=\"17\",value=\"0x246\"}]");
    // feed returns a set of bits, so one is tested here without ruling out others.
    EXPECT_TRUE(changed & ChangedRegisters);
    EXPECT_EQ(s.stop().line, 86);
    EXPECT_TRUE(s.registers()[0].changed);
    EXPECT_EQ(s.registers()[0].number, 13u);
    // rbx came with a value in the same reply, but it is not in the list of changed registers.
    EXPECT_FALSE(s.registers()[1].changed);
    EXPECT_TRUE(s.registers()[16].changed);
}

TEST_F(Session, MemoryAtASymbolTakesItsAddress)
{
    startAndStop();
    s.setMemoryAddress("message");
    auto c = s.takeCommands();
    // The & makes gdb read at the symbol's address; without it the symbol's contents would be used
    // as the address.
    EXPECT_NE(findCommand(c, "-data-read-memory-bytes &message 64"), "");
    // The 32 hex digits are 16 bytes, fewer than the 64 asked for; the session keeps what came.
    answer(c, "-data-read-memory-bytes",
           "^done,memory=[{begin=\"0x0000000000402000\",offset=\"0x0000000000000000\",end=\"0x0000000000402010\","
           "contents=\"48656c6c6f2c20776f726c6400204000\"}]");
    EXPECT_EQ(s.memoryAddress(), 0x402000u);
    ASSERT_EQ(s.memory().size(), 16u);
    EXPECT_EQ(std::string(s.memory().begin(), s.memory().begin() + 5), "Hello");

    // Read again at the next stop; an address or a register is passed as it is.
    s.setMemoryAddress("$rsp");
    c = s.takeCommands();
    answer(c, "-data-read-memory-bytes $rsp", "^error,msg=\"Cannot access memory at address 0x0\"");
    // A failed read drops the bytes of the earlier one, so old memory is not shown beside the new
    // error.
    EXPECT_TRUE(s.memory().empty());
    EXPECT_EQ(s.memoryError(), "Cannot access memory at address 0x0");
}

TEST_F(Session, WatchIsEvaluatedAgainAtEachStop)
{
    startAndStop();
    const int id = s.addWatch("$rax + 1");
    auto c = s.takeCommands();
    // The @ makes a variable object that is evaluated in whatever frame is current, so one object
    // serves all later stops. The expression has spaces and is therefore quoted.
    answer(c, "-var-create - @ \"$rax + 1\"",
           "^done,name=\"var1\",numchild=\"0\",value=\"2\",type=\"long\",has_more=\"0\"");
    ASSERT_EQ(s.watches().size(), 1u);
    EXPECT_EQ(s.watches()[0].id, id);
    EXPECT_EQ(s.watches()[0].value, "2");
    EXPECT_FALSE(s.watches()[0].failed);
    s.stepInto();
    c = s.takeCommands();
    EXPECT_NE(findCommand(c, "-exec-step"), "");
    s.feed(StoppedAtSyscall);
    c = s.takeCommands();
    // The update names var1, not the expression, so the session must remember the name that the
    // creation reply gave it.
    answer(c, "-var-update --all-values *",
           "^done,changelist=[{name=\"var1\",value=\"61\",in_scope=\"true\",type_changed=\"false\",has_more=\"0\"}]");
    EXPECT_EQ(s.watches()[0].value, "61");
    EXPECT_TRUE(s.watches()[0].changed);
    // A second watch that gdb cannot make says why, in gdb's words.
    s.addWatch("nosuch");
    c = s.takeCommands();
    // This error does not say what is wrong with the expression. The session then asks for a plain
    // evaluation in a new batch, and the error of that one becomes the watch's text.
    answer(c, "-var-create - @ nosuch", "^error,msg=\"-var-create: unable to create variable object\"");
    c = s.takeCommands();
    answer(c, "-data-evaluate-expression nosuch", "^error,msg=\"No symbol \\\"nosuch\\\" in current context.\"");
    EXPECT_TRUE(s.watches()[1].failed);
    EXPECT_EQ(s.watches()[1].value, "No symbol \"nosuch\" in current context.");
}

TEST_F(Session, BreakpointOnACommentMovesAndARefusedOneGoes)
{
    s.start("/tmp/dbgcap/hello", {3, 5}, "");
    const auto c = s.takeCommands();
    // With no terminal given, the command that sets one is left out.
    EXPECT_EQ(findCommand(c, "-inferior-tty-set"), "");
    answer(c, "-break-insert --source hello.asm --line 3",
           "^done,bkpt={number=\"3\",type=\"breakpoint\",disp=\"keep\",enabled=\"y\",addr=\"0x0000000000401011\","
           "file=\"hello.asm\",fullname=\"/tmp/dbgcap/hello.asm\",line=\"22\",thread-groups=[\"i1\"],times=\"0\","
           "original-location=\"hello.asm:3\"}");
    answer(c, "-break-insert --source hello.asm --line 5", "^error,msg=\"No symbol table is loaded.  Use the \\\"file\\\" command.\"");
    // Kept under the line gdb put it on, so that toggling that line removes it.
    EXPECT_EQ(s.breakpoints().count(3), 0u);
    EXPECT_EQ(s.breakpoints().at(22).number, 3);
    // A breakpoint that gdb refused is taken out again, so the list does not show one that cannot
    // stop the program.
    EXPECT_EQ(s.breakpoints().count(5), 0u);
    const auto m = s.takeMessages();
    // One message for each of the two breakpoints, in the order of the replies.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].kind, DebugMessage::BreakpointMoved);
    EXPECT_EQ(m[0].movedTo, 22);
    EXPECT_EQ(m[1].kind, DebugMessage::BreakpointRefused);
    EXPECT_EQ(m[1].line, 5);
    EXPECT_NE(m[1].detail.find("No symbol table"), std::string::npos);

    s.toggleBreakpoint(22);
    // The 3 is gdb's breakpoint number, not the line first asked for.
    EXPECT_NE(findCommand(s.takeCommands(), "-break-delete 3"), "");
    EXPECT_TRUE(s.breakpoints().empty());
}

TEST_F(Session, ToggleWhileStoppedAndWhileRunning)
{
    startAndStop();
    s.toggleBreakpoint(85);
    // Toggling a line that has a breakpoint deletes it by gdb's number, here 1.
    EXPECT_NE(findCommand(s.takeCommands(), "-break-delete 1"), "");
    EXPECT_EQ(s.breakpoints().count(85), 0u);
    s.toggleBreakpoint(60);
    EXPECT_NE(findCommand(s.takeCommands(), "-break-insert --source hello.asm --line 60"), "");
    // The new breakpoint is listed at once, though gdb has not answered yet.
    EXPECT_EQ(s.breakpoints().count(60), 1u);

    // While the program runs the toggle waits for the next stop.
    s.continueRun();
    // Takes away the continue command, so that the next check sees only what the toggle does. No
    // running record is fed, yet the session already holds the toggle back.
    s.takeCommands();
    s.toggleBreakpoint(70);
    EXPECT_TRUE(s.takeCommands().empty());
    s.feed(StoppedAtSyscall);
    // The stop itself sends the waiting toggle; no further call is needed.
    EXPECT_NE(findCommand(s.takeCommands(), "-break-insert --source hello.asm --line 70"), "");
}

TEST_F(Session, RunToLineSetsATemporaryBreakpointAndContinues)
{
    startAndStop();
    s.runToLine(62);
    auto c = s.takeCommands();
    // The -t makes gdb delete the breakpoint when it is hit.
    answer(c, "-break-insert -t --source hello.asm --line 62",
           "^done,bkpt={number=\"2\",type=\"breakpoint\",disp=\"del\",enabled=\"y\",addr=\"0x0000000000401011\","
           "file=\"hello.asm\",fullname=\"/tmp/dbgcap/hello.asm\",line=\"62\",thread-groups=[\"i1\"],times=\"0\","
           "original-location=\"hello.asm:62\"}");
    EXPECT_NE(findCommand(s.takeCommands(), "-exec-continue"), "");
    EXPECT_EQ(s.state(), DebugState::Running);
    EXPECT_EQ(s.breakpoints().count(62), 0u);  // not one of the user's
}

TEST_F(Session, CrashStopsWithTheSignalAndLine)
{
    s.start("/tmp/dbgcap/crash", {}, "");
    s.takeCommands();
    // The start commands are never answered here; the signal and the line come from the stop
    // record alone.
    s.feed("*stopped,reason=\"signal-received\",signal-name=\"SIGSEGV\",signal-meaning=\"Segmentation fault\","
           "frame={addr=\"0x0000000000401005\",func=\"_start\",args=[],file=\"crash.asm\",fullname=\"/tmp/dbgcap/"
           "crash.asm\",line=\"5\",arch=\"i386:x86-64\"},thread-id=\"1\",stopped-threads=\"all\",core=\"0\"");
    EXPECT_EQ(s.state(), DebugState::Stopped);
    EXPECT_EQ(s.stop().signalName, "SIGSEGV");
    EXPECT_EQ(s.stop().signalMeaning, "Segmentation fault");
    EXPECT_EQ(s.stop().line, 5);
}

TEST_F(Session, WithoutLineInformationStepsGoByInstruction)
{
    s.start("/tmp/dbgcap/loop", {}, "");
    s.takeCommands();
    s.feed("*running,thread-id=\"all\"");
    s.interrupt();
    EXPECT_NE(findCommand(s.takeCommands(), "-exec-interrupt"), "");
    // This frame has neither file nor line, which is what tells the session that the program lacks
    // line information.
    s.feed("*stopped,reason=\"signal-received\",signal-name=\"SIGINT\",signal-meaning=\"Interrupt\",frame={addr="
           "\"0x0000000000401003\",func=\"_start\",args=[],arch=\"i386:x86-64\"},thread-id=\"1\","
           "stopped-threads=\"all\",core=\"0\"");
    EXPECT_TRUE(s.noLineInformation());
    const auto m = s.takeMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].kind, DebugMessage::NoLineInformation);
    // Clears what the stop queued, so that the next batch shows what the step sends.
    s.takeCommands();
    s.stepOver();
    // With no lines to step by, the same call sends the instruction form of next.
    EXPECT_NE(findCommand(s.takeCommands(), "-exec-next-instruction"), "");
}

TEST_F(Session, ExitAndFailedLoadEndTheSession)
{
    startAndStop();
    s.continueRun();
    s.takeCommands();
    s.feed("~\"[Inferior 1 (process 11597) exited with code 01]\\n\"");
    // The whole result is compared: the exit reports a changed state and nothing else.
    EXPECT_EQ(s.feed("*stopped,reason=\"exited\",exit-code=\"01\""), unsigned(ChangedState));
    EXPECT_EQ(s.state(), DebugState::Exited);
    EXPECT_EQ(s.stop().exitCode, 1);
    // The ~ line is console text; it is kept apart until takeConsole fetches it.
    EXPECT_NE(s.takeConsole().find("exited with code 01"), std::string::npos);
    // Nothing runs any more.
    s.stepOver();
    s.toggleBreakpoint(10);
    // After the exit neither a step nor a new breakpoint reaches gdb.
    EXPECT_TRUE(s.takeCommands().empty());

    DebugSession bad("x.asm");
    bad.start("/tmp/nosuchfile", {}, "");
    long long token = -1;
    // The token is copied out, so the batch itself need not be kept.
    findCommand(bad.takeCommands(), "-file-exec-and-symbols", &token);
    bad.feed(std::to_string(token) + "^error,msg=\"/tmp/nosuchfile: No such file or directory.\"");
    // A program that cannot be loaded ends the session just as an exit does, with gdb's reason in
    // the one message.
    EXPECT_EQ(bad.state(), DebugState::Exited);
    const auto m = bad.takeMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].detail, "/tmp/nosuchfile: No such file or directory.");
}

TEST_F(Session, GdbDyingAndGarbageLines)
{
    startAndStop();
    EXPECT_EQ(s.feed("Hello, world"), unsigned(ChangedMessages));
    // A record cut off inside its string is reported like a line that is no record at all; the
    // state stays as it was.
    EXPECT_EQ(s.feed("^done,value=\"13"), unsigned(ChangedMessages));
    EXPECT_EQ(s.feed("99^done"), unsigned(ChangedNothing));  // a token never sent
    EXPECT_EQ(s.state(), DebugState::Stopped);
    // The end of gdb itself arrives by this call, not as a line, and gives a state of its own,
    // apart from the program's exit.
    EXPECT_EQ(s.gdbEnded(), unsigned(ChangedState));
    EXPECT_EQ(s.state(), DebugState::GdbDied);
    s.finish();
    // With gdb gone, finishing has no one to send a command to.
    EXPECT_TRUE(s.takeCommands().empty());
}

} // namespace
} // namespace vt
