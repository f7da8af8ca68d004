#pragma once
// The one open source document: its file name, titles and recent-files list, and the commands
// that replace or store it (New, Open, a recent pick, a template, Save, Save As).
//
// Commands let FileError escape: the window ends the command with an error box, and the
// document stays as it was before the failing step.

#include "document/EditorPort.h"
#include "document/RecentFiles.h"
#include "document/SourceFile.h"
#include "document/RolledBlocks.h"
#include "localisation/MessageTexts.h"
#include "platform/FileBytes.h"
#include "platform/Prompter.h"
#include "settings/SettingsPorts.h"

#include <cstdint>
#include <string>

namespace vt {

// What the document commands need from the main window.
// What a save came to; a failed write throws instead.
enum class SaveResult { Saved, Cancelled };

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void setMainTitle(const std::string& title) = 0;
    virtual void setApplicationTitle(const std::string& title) = 0;
    virtual void recentFilesChanged() = 0;
    // The object tree: a rebuild request, and the structure update after a direct text change.
    virtual void requestRebuild() = 0;
    virtual void runStructureUpdate() = 0;
    // The Open command stores the position of the current compiler scheme.
    virtual void storeCurrentCompiler() = 0;
    // The document's line ends changed (Document::lineEnds, lineEndsText): new lines get them.
    virtual void lineEndsChanged() = 0;
};

enum class FileDialog { Show, Skip };

// The recent files are the document's: the settings steps store and restore them here.
class Document : public RecentFilesPort {
public:
    static constexpr const char* kOpenFilter = "Assembler source (*.asm)|*.asm|All Files(*.*)|*.*";
    static constexpr const char* kSaveFilter = "Assembler source (*.asm)|*.asm|All Files (*.*)|*.*";
    static constexpr const char* kDefaultExtension = ".asm";
    // Files larger than this are opened only when the user says so.
    static constexpr std::uintmax_t kLargeFileBytes = 256u << 20;

    Document(EditorPort& editor, Prompter& prompter, DocumentHost& host, const MessageTexts& texts,
             std::string programFolder, std::string versionText);

    const std::string& fileName() const { return fileName_; }
    std::string untitledName() const { return programFolder_ + "App.asm"; }
    // Exactly when the file name is the untitled name, letter case included.
    bool untitled() const { return fileName_ == untitledName(); }
    std::string mainTitle() const { return fileName_ + " - " + versionText_; }
    const std::string& applicationTitle() const { return applicationTitle_; }
    const RecentFiles& recent() const { return recent_; }
    void setRecentFiles(const std::vector<std::string>& files) override;
    std::vector<std::string> recentFiles() const override { return recent_.entries(); }
    // The stored initial folder of the file dialogs (Paths\CurrentPath); empty for none.
    void setOpenFolder(std::string folder) { openFolder_ = std::move(folder); }
    // Where the Open and Save As dialogs start: the document's folder; for an untitled document
    // the folder of the newest recent file, else the stored folder, else the home folder;
    // each only when it is a folder. Never the program folder of the untitled name.
    std::string dialogFolder() const;

    // Commands.
    void New();
    void Open();
    // The file at path, or with FileDialog::Show the one picked in the Open dialog (path is
    // taken when the dialog is cancelled).
    void OpenSourceFile(FileDialog dialog, const std::string& path);
    void PickRecent(std::size_t index);
    // Cancelled: the user closed the Save As dialog without a name; nothing was written.
    SaveResult File_Save();
    SaveResult File_SaveAs();
    // The template dialog's "Open" on the template file at path.
    void OpenTemplate(const std::string& path);
    // Whether a name confirmed in the Save As dialog may be used (asks when it exists).
    bool OverwriteCheck(const std::string& name);

    // Writes the editor's text with its rolled blocks expanded (Save, Save As, the build).
    // A text that came from a file, while its line ends are kept, is written with every break
    // as it stands, so a line the user did not touch keeps its bytes; any other text (a new
    // document, a template, or every file while line ends are not kept) with every break
    // made lineEnds().
    void WriteSourceFile(const std::string& path, Flush flush = Flush::Durable);
    // Whether a file keeps its line ends, and the line ends of new files (and of every file
    // while they are not kept).
    void setLineEndRule(bool keep, LineEnds newFiles);
    bool keepLineEnds() const { return keepLineEnds_; }
    LineEnds newFileLineEnds() const { return newFileLineEnds_; }
    // The line end that new lines get and that a text written whole is written with: the
    // main line end of the file the text came from while it is kept (the new files' when
    // the file had no break), else that of new files.
    LineEnds lineEnds() const;
    // What the status bar shows: "LF", "CR LF" or "CR", followed by the other kinds the file
    // holds, as they stand, when it holds several ("LF + CR LF"), as opened or last saved.
    std::string lineEndsText() const;

    // The rolled blocks of the run: the document object lives for the whole run, so every
    // document opened in it shares the one table.
    RolledBlocks& rolledBlocks() { return rolled_; }
    std::string ExpandRolledBlocks(std::string_view text) const { return rolled_.expand(text); }

    // name with ".asm" added when its file name has no extension.
    static std::string WithDefaultExtension(const std::string& name);

private:
    MsgAnswer askSave(MsgIcon icon);
    // Whether a file of this size may be read: asks above kLargeFileBytes.
    bool sizeAccepted(const std::string& path);
    void LoadSourceFile(const std::string& path);
    void setFileName(const std::string& name);
    void updateApplicationTitle();
    void addRecent(const std::string& path);

    EditorPort& editor_;
    Prompter& prompter_;
    DocumentHost& host_;
    const MessageTexts& texts_;
    std::string programFolder_;
    std::string versionText_;
    std::string fileName_;
    std::string applicationTitle_;
    RecentFiles recent_;
    std::string openFolder_;
    std::string openDialogFile_;  // the last file picked in the Open dialog in this run
    // Whether the text is written with its breaks as they stand.
    bool asTheyStand() const { return keepLineEnds_ && fromFile_; }
    std::string textToWrite() const;
    void writeText(const std::string& path, const std::string& text, Flush flush);
    // Save and Save As: the text written, and the line ends it now has on disk.
    void saveTo(const std::string& path);

    bool keepLineEnds_ = true;
    LineEnds newFileLineEnds_ = LineEnds::Lf;
    bool fromFile_ = false;       // the editor's text came from a file, breaks as they were
    LineEndsFound fileLineEnds_;  // that file's, as opened or last saved
    RolledBlocks rolled_;
};

} // namespace vt
