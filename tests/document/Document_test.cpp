/*
 * Checks how a document is opened, saved, renamed and filled from templates, with the editor, the
 * dialogs and the main window replaced by fakes. A test first queues the answers and file names
 * the user would give, then calls Document, and then compares the editor's bytes, the files on
 * disk, the questions asked and the host's counters. The files are real ones in a temporary
 * folder, which also plays the program folder. The queues have to be filled before the call that
 * asks, since the dialogs are answered from them while it runs. The last test takes the
 * recent-files list on its own.
 */
#include "document/Document.h"
#include "document/SourceFile.h"
#include "document/Templates.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "platform/ScopedEnv.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace vt;
using test::readBytes;
using test::writeBytes;

namespace {

// An editor that is a string and a flag, both open to the tests. replaceDocument() leaves the
// modified flag alone, so a flag that is false after a load was cleared by Document.
class FakeEditor : public EditorPort {
public:
    std::string bytes;
    bool isModified = false;
    // Counts replacements by Document alone, since type() does not touch it. It tells "nothing was
    // loaded" from "an empty text was loaded", which the bytes cannot.
    int replacements = 0;

    std::string documentText() const override { return bytes; }
    bool documentEmpty() const override { return bytes.empty(); }
    void replaceDocument(const std::string& b) override
    {
        bytes = b;
        ++replacements;
    }
    bool documentModified() const override { return isModified; }
    void setDocumentModified(bool m) override { isModified = m; }

    // Stands for the user's typing: the bytes go to the end and the text counts as modified.
    void type(const std::string& b)
    {
        bytes += b;
        isModified = true;
    }
};

// Keeps the last title of each kind and counts the calls. The counters run on through a test, so a
// test that cares about one step notes the value before it and compares afterwards.
class FakeHost : public DocumentHost {
public:
    std::string mainTitle;
    std::string applicationTitle;
    int recentChanges = 0;
    int rebuildRequests = 0;
    int structureUpdates = 0;
    int compilerStores = 0;
    int lineEndChanges = 0;

    void setMainTitle(const std::string& t) override { mainTitle = t; }
    void setApplicationTitle(const std::string& t) override { applicationTitle = t; }
    void recentFilesChanged() override { ++recentChanges; }
    void requestRebuild() override { ++rebuildRequests; }
    void runStructureUpdate() override { ++structureUpdates; }
    void storeCurrentCompiler() override { ++compilerStores; }
    void lineEndsChanged() override { ++lineEndChanges; }
};

// GoogleTest builds a new fixture for each test, so each one starts with an untitled document, an
// empty folder and no queued answers.
class DocumentTest : public testing::Test {
protected:
    test::TempFolder temp;
    // The slash at the end belongs to the value: the tests append names to it directly, as in
    // folder + "App.asm".
    std::string folder = temp.path().string() + "/";
    FakeEditor editor;
    FakeHost host;
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    // Declared last because members are built in the order of their declaration: the editor,
    // prompter, host, texts and folder must exist before they are passed in here.
    Document doc{editor, prompter, host, texts, folder, "Veltrano v1.0.0"};

    // Puts a file with these bytes into the temporary folder and returns its full path. The name
    // may have a folder in it, as in "masks/Hello.msk".
    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = temp / name;
        writeBytes(path, bytes);
        return path;
    }
    // Checks one question about unsaved text. The icon is a parameter because it differs by
    // caller: opening a file or template warns, New shows none. ASSERT_LT keeps the index inside
    // the list, but it leaves only this helper, and the calling test goes on.
    void expectSavePrompt(std::size_t index, MsgIcon icon)
    {
        ASSERT_LT(index, prompter.asked.size());
        EXPECT_EQ(prompter.asked[index].text, "Text was modified. Save?");
        EXPECT_EQ(prompter.asked[index].caption, "Veltrano");
        EXPECT_EQ(prompter.asked[index].icon, icon);
        EXPECT_EQ(prompter.asked[index].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(prompter.asked[index].owner, MsgOwner::Application);
    }
    // A named, modified document.
    std::string namedModified()
    {
        // The disk keeps "old" while the editor holds "old edited", so a test can tell a save from
        // a discard by either one. Opening also puts the path at the top of the recent list.
        const std::string path = file("named.asm", "old");
        doc.OpenSourceFile(FileDialog::Skip, path);
        editor.type(" edited");
        return path;
    }
};

TEST_F(DocumentTest, StartsUntitledWithBothTitles)
{
    EXPECT_TRUE(doc.untitled());
    EXPECT_EQ(doc.fileName(), folder + "App.asm");
    // The main title has the full path and the version text passed to the constructor, the
    // application title just the file's name and the short program name.
    EXPECT_EQ(doc.mainTitle(), folder + "App.asm - Veltrano v1.0.0");
    EXPECT_EQ(doc.applicationTitle(), "[App.asm] - Veltrano");
}

TEST_F(DocumentTest, UntitledIsTheExactNameWithLetterCase)
{
    // This file lies in the program folder and differs from App.asm in letter case alone. Were the
    // names compared without case, a real file of the user's would pass for the untitled document.
    const std::string upper = file("APP.asm", "x");
    doc.OpenSourceFile(FileDialog::Skip, upper);
    EXPECT_FALSE(doc.untitled());
}

// ---- New ----

TEST_F(DocumentTest, NewOnAnUnmodifiedDocumentClearsItWithoutAsking)
{
    const std::string path = file("a.asm", "mov ax, bx");
    doc.OpenSourceFile(FileDialog::Skip, path);
    doc.New();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(editor.bytes.empty());
    EXPECT_TRUE(doc.untitled());
    EXPECT_EQ(host.mainTitle, folder + "App.asm - Veltrano v1.0.0");
    EXPECT_EQ(host.applicationTitle, "[App.asm] - Veltrano");
}

TEST_F(DocumentTest, NewAnswers)
{
    struct Case {
        const char* name;
        MsgAnswer answer;
        bool cleared;
        bool saved;
    };
    // Yes saves and stops there: the text stays open, and New has to be called again to clear it.
    // No clears without saving, Cancel does neither.
    for (const Case c : {Case{"yes_saves_and_keeps", MsgAnswer::Yes, false, true},
                         Case{"no_discards", MsgAnswer::No, true, false},
                         Case{"cancel_keeps", MsgAnswer::Cancel, false, false}}) {
        SCOPED_TRACE(c.name);
        // Fresh fakes for each answer, so that questions and text from the row before do not count
        // in this one.
        FakeEditor ed;
        FakeHost h;
        test::ScriptedPrompter p;
        Document d{ed, p, h, texts, folder, "v"};
        // Written anew in each round, because the Yes row leaves "old edited" on disk.
        const std::string path = file("new.asm", "old");
        d.OpenSourceFile(FileDialog::Skip, path);
        ed.type(" edited");
        p.answers = {c.answer};
        d.New();
        ASSERT_EQ(p.asked.size(), 1u);
        EXPECT_EQ(p.asked[0].icon, MsgIcon::None);
        EXPECT_EQ(p.asked[0].owner, MsgOwner::Application);
        EXPECT_EQ(ed.bytes.empty(), c.cleared);
        EXPECT_EQ(d.untitled(), c.cleared);
        EXPECT_EQ(readBytes(path), c.saved ? "old edited" : "old");
        // Yes clears the flag by saving and No by starting afresh, so it survives Cancel alone.
        EXPECT_EQ(ed.documentModified(), c.answer == MsgAnswer::Cancel);
    }
}

TEST_F(DocumentTest, NewOnModifiedUntitledYesWithSaveAsCancelledKeepsTheText)
{
    editor.type("keep me");
    prompter.answers = {MsgAnswer::Yes};
    // An empty optional is a cancelled dialog. Saving an untitled text goes through Save As, so
    // the Yes leads to that dialog, and its cancel must stop New from clearing text that is saved
    // nowhere.
    prompter.saveNames = {std::nullopt};
    doc.New();
    EXPECT_EQ(editor.bytes, "keep me");
    EXPECT_TRUE(editor.documentModified());
    // Saving it again, with the dialog cancelled once more, says so to the close sequence.
    prompter.saveNames = {std::nullopt};
    EXPECT_EQ(doc.File_Save(), SaveResult::Cancelled);
}

// ---- Open ----

TEST_F(DocumentTest, OpenLoadsTitlesRecentAndClearsModified)
{
    const std::string path = file("prog.asm", "start:\r\n");
    prompter.openNames = {path};
    doc.Open();
    EXPECT_EQ(editor.bytes, "start:\r\n");
    EXPECT_EQ(doc.fileName(), path);
    EXPECT_EQ(host.mainTitle, path + " - Veltrano v1.0.0");
    EXPECT_EQ(host.applicationTitle, "[prog.asm] - Veltrano");
    EXPECT_EQ(doc.recent().entries(), std::vector<std::string>{path});
    EXPECT_FALSE(editor.documentModified());
    // At least one rebuild is required, while the two counts below are exact.
    EXPECT_GE(host.rebuildRequests, 1);
    EXPECT_EQ(host.structureUpdates, 2);  // after loading and at the end
    EXPECT_EQ(host.compilerStores, 1);
}

TEST_F(DocumentTest, OpenDialogStartsInTheStoredFolderAndCancelStoresNoCompilerUntilAFileWasPicked)
{
    const std::string stored = temp / "srv/asm/";
    std::filesystem::create_directories(stored);
    doc.setOpenFolder(stored);
    prompter.openNames = {std::nullopt};
    doc.Open();
    EXPECT_EQ(prompter.lastOpenFolder, stored);
    EXPECT_EQ(host.compilerStores, 0);
    // One update even though nothing was loaded: the one at the end of Open runs after a cancel
    // too. A successful open makes two.
    EXPECT_EQ(host.structureUpdates, 1);
}

// Open and Save As start where the user works: never in the program folder, where the
// untitled document's name points.
TEST_F(DocumentTest, FileDialogsStartInTheDocumentsFolderTheLastOneOrHome)
{
    const std::string home = temp / "home";
    const std::string stored = temp / "stored";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(stored);
    // HOME points into the temporary folder, so the expected start does not depend on who runs the
    // test.
    const test::ScopedEnv homeVariable("HOME", home);
    // Opens both dialogs and cancels them. A cancel leaves the document and its folders as they
    // were, so the same check can be made after each step below. The name is empty for an untitled
    // document, otherwise it is the file's name without its folder.
    const auto dialogsStartIn = [&](const std::string& where, const std::string& name) {
        prompter.openNames = {std::nullopt};
        doc.Open();
        EXPECT_EQ(prompter.lastOpenFolder, where);
        prompter.saveNames = {std::nullopt};
        doc.File_SaveAs();
        EXPECT_EQ(prompter.lastSaveFolder, where);
        EXPECT_EQ(prompter.lastSaveName, name);
    };
    {
        SCOPED_TRACE("untitled, nothing known");
        dialogsStartIn(home, "");
    }
    {
        SCOPED_TRACE("a stored folder that is gone");
        doc.setOpenFolder(temp / "gone");
        dialogsStartIn(home, "");
    }
    {
        SCOPED_TRACE("the stored folder");
        doc.setOpenFolder(stored);
        dialogsStartIn(stored, "");
    }
    const std::string work = temp / "work";
    const std::string prog = file("work/prog (1).asm", "x");
    // From here the document has a folder of its own, and that goes before the stored one.
    doc.OpenSourceFile(FileDialog::Skip, prog);
    {
        SCOPED_TRACE("a named document");
        dialogsStartIn(work, "prog (1).asm");
    }
    // With no name again, the folder comes from the newest recent file, which is still the one in
    // "work". It goes before the stored folder as well.
    doc.New();
    {
        SCOPED_TRACE("untitled again: the folder last worked in");
        dialogsStartIn(work, "");
    }
    // Just the newest entry is asked for its folder. The second one lies in "work", which still
    // exists, yet the dialogs fall back to the stored folder.
    doc.setRecentFiles({temp / "gone/x.asm", prog});
    {
        SCOPED_TRACE("the newest recent file's folder is gone");
        dialogsStartIn(stored, "");
    }
    // Save As answered No to "Replace?" opens again where the name was.
    const std::string other = file("other/taken.asm", "t");
    // The first name is taken and its replacement refused, so the dialog comes a second time. The
    // empty optional then ends it, and the start folder and name of that second dialog are what is
    // checked.
    prompter.saveNames = {other, std::nullopt};
    prompter.answers = {MsgAnswer::No};
    doc.File_SaveAs();
    EXPECT_EQ(prompter.lastSaveFolder, temp / "other");
    EXPECT_EQ(prompter.lastSaveName, "taken.asm");
}

TEST_F(DocumentTest, OpenModifiedUntitledYesCancelSaveAsAsksAgainAndNoShowsTheDialog)
{
    editor.type("draft");
    const std::string path = file("other.asm", "other");
    // The order of events: Yes leads to Save As, its cancel brings the question back, and No then
    // gives the text up and lets the Open dialog appear. Two questions and one Open dialog are the
    // trace of that path.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    prompter.saveNames = {std::nullopt};
    prompter.openNames = {path};
    doc.Open();
    ASSERT_EQ(prompter.asked.size(), 2u);
    expectSavePrompt(0, MsgIcon::Warning);
    expectSavePrompt(1, MsgIcon::Warning);
    EXPECT_EQ(prompter.openDialogs, 1);
    EXPECT_EQ(editor.bytes, "other");
    EXPECT_EQ(doc.fileName(), path);
}

TEST_F(DocumentTest, OpenModifiedUntitledYesThenCancelKeepsTheText)
{
    // Save As cancelled, then Cancel on the second question: nothing may replace the text.
    editor.type("draft");
    const std::string path = file("other.asm", "other");
    doc.setRecentFiles({path});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    prompter.saveNames = {std::nullopt};
    // A recent file needs no Open dialog, so the second question is the last thing between the
    // draft and its loss.
    doc.PickRecent(0);
    EXPECT_EQ(editor.bytes, "draft");
    EXPECT_TRUE(editor.documentModified());
    EXPECT_TRUE(doc.untitled());
}

TEST_F(DocumentTest, OpenModifiedUntitledYesSavesAsThenOpensTheGivenPath)
{
    editor.type("draft");
    const std::string path = file("other.asm", "other");
    const std::string saved = temp / "draft.asm";
    prompter.answers = {MsgAnswer::Yes};
    prompter.saveNames = {saved};
    doc.OpenSourceFile(FileDialog::Skip, path);
    EXPECT_EQ(readBytes(saved), "draft");
    EXPECT_EQ(editor.bytes, "other");
    EXPECT_EQ(doc.fileName(), path);
    // The draft was saved first and the given path opened after it, so the path stands on top and
    // the draft's new name below.
    EXPECT_EQ(doc.recent().entries(), (std::vector<std::string>{path, saved}));
}

TEST_F(DocumentTest, OpenModifiedNamedYesSavesAndShowsNoDialog)
{
    const std::string path = namedModified();
    prompter.answers = {MsgAnswer::Yes};
    // On a named document Yes is a plain save that ends the command, so no Open dialog follows. An
    // untitled one goes on to the new file once Save As has succeeded, as the test above shows.
    doc.Open();
    EXPECT_EQ(readBytes(path), "old edited");
    EXPECT_EQ(prompter.openDialogs, 0);
    EXPECT_EQ(doc.fileName(), path);
    EXPECT_FALSE(editor.documentModified());
}

TEST_F(DocumentTest, RecentPickOnModifiedDocumentAnsweredCancelOpensNothing)
{
    const std::string path = namedModified();
    const std::string other = file("second.asm", "second");
    doc.setRecentFiles({path, other});
    prompter.answers = {MsgAnswer::Cancel};
    // Index 1 is "second.asm". The move to the top happens before the question is asked, so Cancel
    // does not undo it.
    doc.PickRecent(1);
    EXPECT_EQ(editor.bytes, "old edited");
    EXPECT_EQ(doc.fileName(), path);
    // The pick itself moved the entry to the top.
    EXPECT_EQ(doc.recent().entries(), (std::vector<std::string>{other, path}));
}

TEST_F(DocumentTest, AnEmptyModifiedTextIsReplacedWithoutAQuestion)
{
    // The flag is set but there is no text, so nothing can be lost and no question is due.
    editor.isModified = true;
    const std::string path = file("x.asm", "x");
    doc.OpenSourceFile(FileDialog::Skip, path);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(editor.bytes, "x");
}

TEST_F(DocumentTest, AMissingPathOrAFolderOpensNothingAndSaysNothing)
{
    const std::string gone = temp / "gone.asm";
    doc.setRecentFiles({gone});
    doc.PickRecent(0);
    // A folder exists but is no file, and is passed over like a missing path. The entry of the
    // missing file stays in the recent list.
    doc.OpenSourceFile(FileDialog::Skip, temp.path().string());
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(doc.untitled());
    EXPECT_EQ(doc.recent().entries(), std::vector<std::string>{gone});
    // One update for each of the two attempts: it runs even when nothing is opened.
    EXPECT_EQ(host.structureUpdates, 2);
}

TEST_F(DocumentTest, ARelativePathIsOpenedUnderItsFullPath)
{
    const std::string path = file("rel.asm", "x");
    const auto before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back right after the call and
    // before the checks.
    std::filesystem::current_path(temp.path());
    doc.OpenSourceFile(FileDialog::Skip, "./rel.asm");
    std::filesystem::current_path(before);
    // The "./" is gone and the folder is there: the same full path serves as name, title and
    // recent entry, so it still holds once the working folder has changed.
    EXPECT_EQ(doc.fileName(), path);
    EXPECT_EQ(host.mainTitle, path + " - Veltrano v1.0.0");
    EXPECT_EQ(doc.recent().entries(), std::vector<std::string>{path});
}

TEST_F(DocumentTest, AFileOverTheLargeSizeIsOpenedOnlyWhenTheUserSaysSo)
{
    const std::string path = temp / "huge.asm";
    writeBytes(path, "");
    // 300 << 20 is 314,572,800 bytes, which the question shows as 300 MB: the unit is 1024 * 1024
    // bytes.
    std::filesystem::resize_file(path, std::uintmax_t(300) << 20);  // sparse: nothing is written
    prompter.answers = {MsgAnswer::No};
    doc.OpenSourceFile(FileDialog::Skip, path);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "The file is 300 MB. Open it anyway?");
    EXPECT_EQ(prompter.asked[0].caption, "Veltrano");
    EXPECT_EQ(prompter.asked[0].buttons, MsgButtons::YesNo);
    // The editor was empty to begin with, so its bytes would not show a load. The counter does.
    EXPECT_EQ(editor.replacements, 0);
    EXPECT_TRUE(doc.untitled());
    EXPECT_TRUE(doc.recent().entries().empty());
}

TEST_F(DocumentTest, AFileThatCannotBeReadKeepsTheDocument)
{
    // /proc/self/mem is a regular file whose first page cannot be read, even by root.
    const std::string path = namedModified();
    // No gives up the edits, yet they must still be there after the error. That holds only if the
    // file is read before the editor's text is replaced and the name changed.
    prompter.answers = {MsgAnswer::No};
    EXPECT_THROW(doc.OpenSourceFile(FileDialog::Skip, "/proc/self/mem"), FileError);
    EXPECT_EQ(editor.bytes, "old edited");
    EXPECT_EQ(doc.fileName(), path);
    EXPECT_EQ(doc.recent().entries(), std::vector<std::string>{path});
}

// ---- Save and Save As ----

TEST_F(DocumentTest, SaveKeepsTitlesAndRecent)
{
    const std::string path = file("s.asm", "a\r\nb\r\n");
    doc.OpenSourceFile(FileDialog::Skip, path);
    // Opening the file has already changed the list and the title, so both are noted here and the
    // save is measured against them.
    const int recentChanges = host.recentChanges;
    const std::string title = host.mainTitle;
    editor.type("c");
    doc.File_Save();
    EXPECT_EQ(readBytes(path), "a\r\nb\r\nc");
    EXPECT_FALSE(editor.documentModified());
    EXPECT_EQ(host.recentChanges, recentChanges);
    EXPECT_EQ(host.mainTitle, title);
}

// What a file's line ends become on Save and in the build's copy, for each rule. The user
// adds a line at the end, with the break the editor gives new lines (lineEnds()); every
// other byte is the file's own.
TEST_F(DocumentTest, LineEndsOfASavedFileFollowTheRule)
{
    // One row is a file, a rule and the result. With keep set, the breaks in the file stay as they
    // are. Without it, they are all turned into newFiles, which is also what a file without any
    // break gets.
    struct Case {
        const char* name;
        std::string bytes;
        bool keep;
        LineEnds newFiles;
        LineEnds lineEnds;  // what new lines get
        const char* panel;
        std::string saved;
    };
    // LF first, then CR LF, a lone CR and two more LF: mostly LF.
    const std::string mixed = "a\nb\r\nc\rd\ne\n";
    // In the kept rows whose files have breaks, newFiles differs from the expected line end, so a
    // wrong fall back to it would show. The most frequent break wins: mixed has three LF, one CR
    // LF and one CR, so new lines get LF. The panel names the winner first: "a\nb\r\nc\r\n" begins
    // with LF but has two CR LF, so it reads "CR LF + LF".
    const Case cases[] = {
        {"lf_kept", "a\nb\n", true, LineEnds::CrLf, LineEnds::Lf, "LF", "a\nb\nx\ny"},
        {"crlf_kept", "a\r\nb\r\n", true, LineEnds::Lf, LineEnds::CrLf, "CR LF", "a\r\nb\r\nx\r\ny"},
        {"cr_kept", "a\rb\r", true, LineEnds::Lf, LineEnds::Cr, "CR", "a\rb\rx\ry"},
        {"mixed_kept_byte_for_byte", mixed, true, LineEnds::CrLf, LineEnds::Lf, "LF + CR LF + CR", mixed + "x\ny"},
        {"mostly_crlf_after_a_first_lf", "a\nb\r\nc\r\n", true, LineEnds::Lf, LineEnds::CrLf, "CR LF + LF",
         "a\nb\r\nc\r\nx\r\ny"},
        {"a_tie_goes_to_the_first", "a\r\nb\nc", true, LineEnds::Lf, LineEnds::CrLf, "CR LF + LF", "a\r\nb\ncx\r\ny"},
        {"no_break_takes_the_new_files", "a", true, LineEnds::CrLf, LineEnds::CrLf, "CR LF", "ax\r\ny"},
        {"mixed_not_kept_lf", mixed, false, LineEnds::Lf, LineEnds::Lf, "LF", "a\nb\nc\nd\ne\nx\ny"},
        {"mixed_not_kept_crlf", mixed, false, LineEnds::CrLf, LineEnds::CrLf, "CR LF",
         "a\r\nb\r\nc\r\nd\r\ne\r\nx\r\ny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.setLineEndRule(c.keep, c.newFiles);
        const std::string path = file(std::string(c.name) + ".asm", c.bytes);
        // Opening must announce the line ends even when they are the same as those of the file
        // before.
        const int changes = host.lineEndChanges;
        doc.OpenSourceFile(FileDialog::Skip, path);
        EXPECT_GT(host.lineEndChanges, changes);
        EXPECT_EQ(doc.lineEnds(), c.lineEnds);
        EXPECT_EQ(doc.lineEndsText(), c.panel);
        // The break is typed in the form the editor would use, so in the kept rows it must come
        // through the save unchanged.
        editor.type("x" + WithLineEnds("\n", doc.lineEnds()) + "y");
        const std::string copy = temp / "copy.asm";
        // The build's copy is written while the text is still modified, and it must hold the same
        // bytes the save writes afterwards.
        doc.WriteSourceFile(copy, Flush::Scratch);
        EXPECT_EQ(readBytes(copy), c.saved);
        doc.File_Save();
        EXPECT_EQ(readBytes(path), c.saved);
    }
}

TEST_F(DocumentTest, NewDocumentsAndTemplatesAreWrittenWithTheLineEndsOfNewFiles)
{
    // The two defaults the rest of this test builds on: breaks in files are kept, and new files
    // get LF.
    EXPECT_TRUE(doc.keepLineEnds());
    EXPECT_EQ(doc.newFileLineEnds(), LineEnds::Lf);
    // A CR LF file open before, then a new document: its text (as a paste might leave it) is
    // written with LF.
    doc.OpenSourceFile(FileDialog::Skip, file("crlf.asm", "x\r\n"));
    doc.New();
    EXPECT_EQ(doc.lineEnds(), LineEnds::Lf);
    EXPECT_EQ(doc.lineEndsText(), "LF");
    // All three kinds of break come out as LF although keepLineEnds() is on: a new document has no
    // file whose breaks could be kept.
    editor.type("p\r\nq\rr");
    const std::string copy = temp / "copy.asm";
    doc.WriteSourceFile(copy, Flush::Scratch);
    EXPECT_EQ(readBytes(copy), "p\nq\nr");

    // A shipped template has CR LF: saved under a name it has LF, at every later save too.
    const std::string mask = file("masks/Hello.msk", "; hello\r\nmov\r\n");
    // The new document was typed into, so the template brings up the question, and No drops that
    // text.
    prompter.answers = {MsgAnswer::No};
    doc.OpenTemplate(mask);
    doc.WriteSourceFile(copy, Flush::Scratch);
    EXPECT_EQ(readBytes(copy), "; hello\nmov\n");
    const std::string saved = temp / "hello.asm";
    prompter.saveNames = {saved};
    doc.File_Save();
    EXPECT_EQ(readBytes(saved), "; hello\nmov\n");
    // A CR LF typed after the save becomes LF too. Getting a name does not make this a loaded file
    // whose breaks are kept.
    editor.type("ret\r\n");
    doc.File_Save();
    EXPECT_EQ(readBytes(saved), "; hello\nmov\nret\n");

    // CR LF on request.
    doc.setLineEndRule(true, LineEnds::CrLf);
    prompter.answers = {MsgAnswer::No};
    doc.OpenTemplate(mask);
    EXPECT_EQ(doc.lineEndsText(), "CR LF");
    doc.WriteSourceFile(copy, Flush::Scratch);
    EXPECT_EQ(readBytes(copy), "; hello\r\nmov\r\n");
}

TEST_F(DocumentTest, APanelOfSeveralLineEndsFollowsWhatASaveLeavesInTheFile)
{
    const std::string path = file("mixed.asm", "a\nb\r\nc\n");
    doc.OpenSourceFile(FileDialog::Skip, path);
    EXPECT_EQ(doc.lineEndsText(), "LF + CR LF");
    // The user takes the CR LF line out.
    editor.bytes = "a\nc\n";
    editor.isModified = true;
    // Noted after the load, so that exactly one announcement has to come from the save.
    const int changes = host.lineEndChanges;
    doc.File_Save();
    EXPECT_EQ(readBytes(path), "a\nc\n");
    EXPECT_EQ(doc.lineEndsText(), "LF");
    EXPECT_EQ(host.lineEndChanges, changes + 1);
    // A file without a break takes the line end its new lines brought.
    const std::string one = file("one.asm", "a");
    doc.setLineEndRule(true, LineEnds::CrLf);
    doc.OpenSourceFile(FileDialog::Skip, one);
    // The rule is turned to LF after the file was opened, so the CR LF reported after the save
    // cannot come from the rule then in force.
    doc.setLineEndRule(true, LineEnds::Lf);
    editor.type("\r\nb");
    doc.File_Save();
    EXPECT_EQ(doc.lineEnds(), LineEnds::CrLf);
    EXPECT_EQ(doc.lineEndsText(), "CR LF");
}

TEST_F(DocumentTest, SaveAsNamesTheDocument)
{
    editor.type("text");
    // Given without an extension: the file on disk, the title and the recent entry all have to
    // carry the added ".asm".
    prompter.saveNames = {temp / "named"};
    EXPECT_EQ(doc.File_Save(), SaveResult::Saved);
    const std::string saved = temp / "named.asm";
    EXPECT_EQ(readBytes(saved), "text");
    EXPECT_EQ(doc.fileName(), saved);
    EXPECT_EQ(host.mainTitle, saved + " - Veltrano v1.0.0");
    EXPECT_EQ(host.applicationTitle, "[named.asm] - Veltrano");
    EXPECT_EQ(doc.recent().entries(), std::vector<std::string>{saved});
    EXPECT_FALSE(editor.documentModified());
    // The untitled file in the program folder is never written.
    EXPECT_FALSE(std::filesystem::exists(folder + "App.asm"));
}

TEST_F(DocumentTest, OverwriteCheck)
{
    file("both.asm", "1");
    file("plain", "1");
    struct Case {
        const char* name;
        bool asks;
    };
    for (const Case c : {Case{"free.asm", false}, Case{"both.asm", true}, Case{"both", true}, Case{"plain", true},
                         Case{"free", false}}) {
        SCOPED_TRACE(c.name);
        // Emptied so that the size below counts this row's questions alone.
        prompter.asked.clear();
        prompter.answers = {MsgAnswer::No};
        EXPECT_EQ(doc.OverwriteCheck(temp / c.name), !c.asks);
        ASSERT_EQ(prompter.asked.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            // The question shows the name as it was given: for "both" it has no ".asm", although
            // both.asm is the file that was found.
            EXPECT_EQ(prompter.asked[0].text, temp / c.name + "\r\nFile already exist. Replace?");
            EXPECT_EQ(prompter.asked[0].icon, MsgIcon::Warning);
            EXPECT_EQ(prompter.asked[0].buttons, MsgButtons::YesNo);
        }
    }
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(doc.OverwriteCheck(temp / "both"));
}

TEST_F(DocumentTest, SaveAsNoToReplaceOpensTheDialogAgain)
{
    const std::string taken = file("taken.asm", "keep");
    editor.type("new");
    // "taken" has no extension but runs into taken.asm. After the No, the second name is used in
    // the second dialog, and the first file keeps its bytes.
    prompter.saveNames = {temp / "taken", temp / "fresh.asm"};
    prompter.answers = {MsgAnswer::No};
    doc.File_SaveAs();
    EXPECT_EQ(prompter.saveDialogs, 2);
    EXPECT_EQ(readBytes(taken), "keep");
    EXPECT_EQ(readBytes(temp / "fresh.asm"), "new");
}

TEST_F(DocumentTest, SaveAsWriteErrorChangesNothing)
{
    const std::string path = namedModified();
    const int recentChanges = host.recentChanges;
    const std::string title = host.mainTitle;
    prompter.saveNames = {temp / "no/such/folder/x.asm"};
    // The folder does not exist, so the write fails. The name, title and recent list may change
    // only after a successful write, and the modified flag must stay set, or the edits could be
    // dropped without a question.
    EXPECT_THROW(doc.File_SaveAs(), FileError);
    EXPECT_EQ(doc.fileName(), path);
    EXPECT_EQ(host.mainTitle, title);
    EXPECT_EQ(host.recentChanges, recentChanges);
    EXPECT_TRUE(editor.documentModified());
}

// A dot counts as the start of an extension only inside the last part of the path and not as its
// first character: "/a.b/prog" and "/a/.hidden" both get ".asm".
TEST_F(DocumentTest, DefaultExtension)
{
    EXPECT_EQ(Document::WithDefaultExtension("/a/prog"), "/a/prog.asm");
    EXPECT_EQ(Document::WithDefaultExtension("/a/prog.s"), "/a/prog.s");
    EXPECT_EQ(Document::WithDefaultExtension("/a.b/prog"), "/a.b/prog.asm");
    EXPECT_EQ(Document::WithDefaultExtension("/a/.hidden"), "/a/.hidden.asm");
}

// ---- Templates ----

TEST_F(DocumentTest, TemplateBecomesAnUntitledUnmodifiedDocument)
{
    const std::string path = namedModified();
    // A template renews the main title but not the application title, which still shows the named
    // document. The old value is kept here for that comparison.
    const std::string title = host.applicationTitle;
    const std::string mask = file("masks/Hello.msk", "; hello\r\n");
    prompter.answers = {MsgAnswer::No};
    doc.OpenTemplate(mask);
    expectSavePrompt(0, MsgIcon::Warning);
    EXPECT_EQ(editor.bytes, "; hello\r\n");
    EXPECT_TRUE(doc.untitled());
    EXPECT_FALSE(editor.documentModified());
    EXPECT_EQ(host.mainTitle, folder + "App.asm - Veltrano v1.0.0");
    EXPECT_EQ(host.applicationTitle, title);
    // The template's own path must not get into the list: it holds the file opened before and
    // nothing else.
    EXPECT_EQ(doc.recent().entries(), std::vector<std::string>{path});
    EXPECT_EQ(readBytes(path), "old");
}

TEST_F(DocumentTest, TemplateAnswersYesSavesOnlyAndCancelKeeps)
{
    const std::string path = namedModified();
    const std::string mask = file("masks/Hello.msk", "; hello");
    // One answer for each of the two calls below. Cancel leaves the edits unsaved, so the second
    // call asks again, and its Yes saves the file without loading the template, as New does.
    prompter.answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
    doc.OpenTemplate(mask);
    EXPECT_EQ(editor.bytes, "old edited");
    EXPECT_TRUE(editor.documentModified());
    doc.OpenTemplate(mask);
    EXPECT_EQ(readBytes(path), "old edited");
    EXPECT_EQ(editor.bytes, "old edited");
    EXPECT_EQ(doc.fileName(), path);
}

TEST_F(DocumentTest, TemplatesAreListedSortedAndAMissingFolderIsEmpty)
{
    file("masks/b.msk", "");
    file("masks/A.MSK", "");
    file("masks/c.asm", "");
    std::filesystem::create_directories(temp.path() / "masks/dir.msk");
    // The extension is matched whatever its letter case, so A.MSK is in. The .asm file is out, and
    // so is the folder, although its name ends in .msk.
    EXPECT_EQ(ListTemplates(folder + "masks"), (std::vector<std::string>{"A.MSK", "b.msk"}));
    EXPECT_TRUE(ListTemplates(folder + "none").empty());
}

// A template replaced by a pipe while the list is open, or one too large to be a template, is
// refused at once and the document stays as it was.
TEST_F(DocumentTest, ATemplateThatIsNoRegularFileOrTooLargeIsRefused)
{
    VT_POSIX_ONLY("FIFOs; the reader's Windows devices are in win32/FileBytes_test");
    const std::string path = namedModified();
    const std::string pipe = folder + "masks/pipe.msk";
    std::filesystem::create_directories(folder + "masks");
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
    // here. A template reader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = file("masks/huge.msk", "; big");
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(huge, kMaxTemplateSize + 1);
    for (const std::string& mask : {pipe, huge}) {
        // Needed in each round: the refusal leaves the document modified, so the next template
        // brings the question up again.
        prompter.answers = {MsgAnswer::No};
        EXPECT_THROW(doc.OpenTemplate(mask), FileError) << mask;
        EXPECT_EQ(editor.bytes, "old edited");
        EXPECT_EQ(doc.fileName(), path);
    }
}

// ---- Byte-exact round trips ----

TEST_F(DocumentTest, LoadAndSaveRoundTrips)
{
    struct Case {
        const char* name;
        std::string file;
        std::string written;
    };
    // A file that is loaded and saved without an edit must come back byte for byte. In the row
    // with pairs, "\n\r" is an LF followed by a CR, not a CR LF, and must not be turned round or
    // merged. The row with a NUL gives its length, 6, because a string built from the bare literal
    // would end at the NUL.
    const Case cases[] = {
        {"crlf_with_final_break", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"crlf_without_final_break", "a\r\nb", "a\r\nb"},
        {"lf", "a\nb\n", "a\nb\n"},
        {"cr", "a\rb\r", "a\rb\r"},
        {"mixed_with_lf_cr_pairs", "a\n\rb\r\nc\rd\n", "a\n\rb\r\nc\rd\n"},
        {"empty_last_lines", "a\r\n\r\n", "a\r\n\r\n"},
        {"high_bytes_and_nul", std::string("\x80\xff\r\n\x00\xa9", 6), std::string("\x80\xff\r\n\x00\xa9", 6)},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name) + ".asm", c.file);
        doc.OpenSourceFile(FileDialog::Skip, path);
        doc.File_Save();
        EXPECT_EQ(readBytes(path), c.written);
    }
}

// ---- Recent-files list ----

TEST(RecentFilesTest, Rules)
{
    VT_POSIX_ONLY("names from the root \"/\"; Windows makes them Z:\\...");
    RecentFiles list;
    list.add("/p/a.asm");
    list.add("/p/b.asm");
    list.add("/p/A.ASM");
    // A.ASM matches a.asm without regard to case, so it takes that entry's place, in the new
    // spelling and on top, and the list has two names, not three.
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/p/A.ASM", "/p/b.asm"}));
    for (const char* name : {"/p/c", "/p/d", "/p/e", "/p/f"})
        list.add(name);
    // Four more names would make six. The list holds five, so the oldest, b.asm, falls off the
    // end.
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/p/f", "/p/e", "/p/d", "/p/c", "/p/A.ASM"}));
    // The index counts from 0, so 3 is the fourth entry, /p/c. Picking returns the name and moves
    // it to the front.
    EXPECT_EQ(list.pick(3), "/p/c");
    EXPECT_EQ(list.entries().front(), "/p/c");
    // A relative name is stored as a full path with the ".." worked out: "rel" and ".." cancel
    // each other, which leaves x.asm in the working folder.
    list.add("rel/../x.asm");
    EXPECT_EQ(list.entries().front(), (std::filesystem::current_path() / "x.asm").string());
    // Index 0 is shown as 1, with "&" before it as the menu's shortcut mark. The "&" inside the
    // file's name is doubled so that the menu shows it as a character.
    EXPECT_EQ(RecentFiles::caption(0, "/a&b.asm"), "&1 /a&&b.asm");
}

} // namespace
