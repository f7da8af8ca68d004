// Every shipped preset builds its tool chain's template through the build sequence, and the
// program it makes runs.

#include "toolchain/BuildSequence.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/MessagesLog.h"
#include "toolchain/ToolMessage.h"

#include "FakeMessageList.h"
#include "document/SourceFile.h"
#include "localisation/MessageTexts.h"
#include "platform/MemoryRegistry.h"
#include "platform/PosixProcesses.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTransfer.h"
#include "support/Runs32Bit.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vt {
namespace {

using test::TempFolder;

// Stands in for the editor window: the text lives in memory and is written out when the builder
// asks for it, at the path the builder chooses.
class TemplateHost : public BuildHost {
public:
    std::string file;
    std::string text;
    std::string sourceFileName() const override { return file; }
    void writeSource(const std::string& path) override { WriteSourceFile(path, text); }
    // There is no window to block during a build.
    void setBusy(bool) override {}
};

// Reads the keywords as numbered values, "0", "1" and so on. The first number that is missing ends
// the list, so a gap would hide the values after it.
std::vector<std::string> storedKeywords(const Registry& registry)
{
    std::vector<std::string> keywords;
    const std::string key = SettingsStore::keyPath("Settings\\Keywords");
    for (int i = 0; registry.valueExists(RegRoot::CurrentUser, key, std::to_string(i)); ++i)
        keywords.push_back(registry.readText(RegRoot::CurrentUser, key, std::to_string(i)));
    return keywords;
}

TEST(Presets, EachPresetBuildsAndRunsItsTemplate)
{
    const std::string root = VELTRANO_SOURCE_DIR;
    const struct {
        const char* preset;
        const char* mask;
        const char* broken;  // a line the assembler rejects
        bool needs32Bit;     // the tool or the program it makes is a 32-bit program
    } cases[] = {
        {"nasm-x86-64.ini", "NASM x86-64 Linux.msk", "  movx eax, 1", false},
        {"nasm-x86-32.ini", "NASM 32-bit Linux.msk", "  movx eax, 1", true},
        {"gas-x86-64.ini", "GNU as x86-64 Linux.msk", "  movx %eax, %ebx", false},
        {"fasm-x86-64.ini", "FASM x86-64 Linux.msk", "  movx eax, 1", true},
        {"yasm-x86-64.ini", "NASM x86-64 Linux.msk", "  movx eax, 1", false},
    };
    // The build makes the work folder current; it goes back even when a check fails.
    struct RestoreFolder {
        std::filesystem::path folder = std::filesystem::current_path();
        ~RestoreFolder() { std::filesystem::current_path(folder); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        if (c.needs32Bit && !test::Runs32BitPrograms()) {
            std::printf("skipped %s: this kernel runs no 32-bit programs\n", c.preset);
            continue;
        }
        MemoryRegistry registry;
        ImportSettings(registry, root + "/presets/" + c.preset);
        SlotTable table;
        ASSERT_EQ(LoadSlots(registry, table).outcome, LoadedSlots::Outcome::Loaded);
        ASSERT_EQ(table.count(), 1);

        // Names with blanks, a browser's second download, and names a tool would read as its
        // options when it got them bare.
        for (const char* name : {"hello world", "prog (1)", "-rf", "--help"}) {
            SCOPED_TRACE(name);
            TempFolder dir;
            const std::string app = dir.path().string() + "/";
            TemplateHost host;
            host.file = dir / (std::string(name) + ".asm");
            host.text = ReadSourceFile(root + "/masks/" + c.mask);
            test::FakeMessageList list;
            test::ScriptedPrompter prompter;
            MessageTexts texts;
            LogFilter filter{true, storedKeywords(registry)};
            ASSERT_FALSE(filter.keywords.empty());
            BuildOptions options;
            BlockingWait wait;
            PosixProcesses processes(wait);
            Builder builder({host, list, processes, prompter, texts, filter, options, app});

            ASSERT_EQ(builder.Build(&table.at(0)), Builder::Outcome::Built);
            ASSERT_GE(list.lines.size(), 2u);
            EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
            EXPECT_EQ(list.lines[1].substr(0, 35), "[Veltrano] Linking ... SUCCESSFULLY");
            processes.runHiddenAndWait({"\"$P\" >\"$O\"", {{"P", dir / name}, {"O", dir / "out"}}});
            EXPECT_EQ(test::readBytes(dir / "out"), "Hello, world\n");

            // An error on the template's third line passes the preset's keywords.
            std::string broken = host.text;
            std::size_t third = broken.find('\n', broken.find('\n') + 1) + 1;
            broken.insert(third, std::string(c.broken) + "\n");
            host.text = broken;
            builder.Build(&table.at(0));
            EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... FAILED");
            ASSERT_GE(list.lines.size(), 2u);
            EXPECT_EQ(list.lines[1].substr(0, 6), "[Asm] ");
            // Every message that names a place jumps to the broken line, in the document, and
            // it marks that line.
            bool jumped = false;
            for (const ToolMessage& m : list.messages) {
                if (!m.line)
                    continue;
                jumped = true;
                EXPECT_EQ(*m.line, 3) << m.text;
                EXPECT_TRUE(m.ofDocument) << m.text;
            }
            EXPECT_TRUE(jumped);
            const std::vector<MessageMark> marks = MessageMarks(list, 100);
            EXPECT_FALSE(marks.empty());
            for (const MessageMark& mark : marks)
                EXPECT_EQ(mark.line, 3) << mark.tooltip;
        }
    }
}

} // namespace
} // namespace vt
