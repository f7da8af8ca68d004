#include "document/Document.h"
#include "platform/AppCaption.h"

#include "document/SourceFile.h"
#include "document/Templates.h"
#include "platform/Paths.h"

#include <filesystem>

namespace vt {

namespace {

constexpr const char* kCaption = kAppCaption;

} // namespace

Document::Document(EditorPort& editor, Prompter& prompter, DocumentHost& host, const MessageTexts& texts,
                   std::string programFolder, std::string versionText)
    : editor_(editor), prompter_(prompter), host_(host), texts_(texts), programFolder_(std::move(programFolder)),
      versionText_(std::move(versionText)), fileName_(untitledName())
{
    // Calls the host while the document is still being constructed, so the host must already be
    // able to take a title.
    updateApplicationTitle();
}

void Document::setRecentFiles(const std::vector<std::string>& files)
{
    recent_.assign(files);
    host_.recentFilesChanged();
}

MsgAnswer Document::askSave(MsgIcon icon)
{
    return prompter_.message(texts_.fileWasChanged, kCaption, icon, MsgButtons::YesNoCancel, MsgOwner::Application);
}

// Refreshes the main title only; the application title is built separately by
// updateApplicationTitle, which reads fileName_ and so has to run after this.
void Document::setFileName(const std::string& name)
{
    fileName_ = name;
    host_.setMainTitle(mainTitle());
}

void Document::updateApplicationTitle()
{
    applicationTitle_ = "[" + FileNameOf(fileName_) + "] - Veltrano";
    host_.setApplicationTitle(applicationTitle_);
}

void Document::addRecent(const std::string& path)
{
    recent_.add(path);
    host_.recentFilesChanged();
}

void Document::New()
{
    if (editor_.documentModified()) {
        switch (askSave(MsgIcon::None)) {
        case MsgAnswer::Yes:
            // The document stays; the user asks for a new one again.
            File_Save();
            return;
        case MsgAnswer::No:
            editor_.setDocumentModified(false);
            New();
            return;
        default:
            return;
        }
    }
    setFileName(untitledName());
    updateApplicationTitle();
    editor_.replaceDocument({});
    fromFile_ = false;
    host_.lineEndsChanged();
    editor_.setDocumentModified(false);
    // The tree must not go on listing what the old text declared.
    host_.requestRebuild();
    host_.runStructureUpdate();
}

void Document::OpenSourceFile(FileDialog dialog, const std::string& givenPath)
{
    std::string path = givenPath;
    bool open = true;
    auto chooseInDialog = [&] {
        if (dialog == FileDialog::Skip)
            return;
        if (auto picked = prompter_.openFileName("Open", kOpenFilter, dialogFolder(), kDefaultExtension)) {
            openDialogFile_ = *picked;
            path = *picked;
        }
    };

    if (!editor_.documentEmpty() && editor_.documentModified()) {
        switch (askSave(MsgIcon::Warning)) {
        case MsgAnswer::Yes:
            if (!untitled()) {
                File_Save();
            } else {
                File_SaveAs();
                OpenSourceFile(dialog, givenPath);
                // When the text is still unsaved here, the second question was cancelled:
                // opening now would throw the text away.
                open = !editor_.documentModified();
            }
            break;
        case MsgAnswer::No:
            chooseInDialog();
            break;
        default:
            open = false;
            break;
        }
    } else {
        chooseInDialog();
    }

    // Only regular files open: a folder cannot be read as text and a pipe would never end.
    if (open && IsRegularFile(path) && sizeAccepted(path))
        LoadSourceFile(AbsolutePath(path));
    host_.runStructureUpdate();
}

bool Document::sizeAccepted(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size that cannot be determined counts as accepted, so the open goes on to the read without
    // a question.
    if (error || size <= kLargeFileBytes)
        return true;
    std::string text = texts_.fileTooLarge;
    // Puts the size into the message in units of 2^20 bytes, rounded to nearest by adding half a
    // unit before the shift: 500,000,000 bytes show as 477, where plain truncation would give 476.
    // A message without %d is shown as it is.
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string((size + (1u << 19)) >> 20));
    return prompter_.message(text, kCaption, MsgIcon::Warning, MsgButtons::YesNo, MsgOwner::Application)
           == MsgAnswer::Yes;
}

std::string Document::dialogFolder() const
{
    if (!untitled() && IsFolder(FolderOf(fileName_)))
        return FolderOf(fileName_);
    // The folder last worked in: that of the newest recent file (opened or saved last).
    if (!recent_.entries().empty() && IsFolder(FolderOf(recent_.entries().front())))
        return FolderOf(recent_.entries().front());
    if (IsFolder(openFolder_))
        return openFolder_;
    return HomeFolder();
}

void Document::Open()
{
    OpenSourceFile(FileDialog::Show, {});
    // openDialogFile_ outlives the command, so after one pick this holds for later Open commands
    // too, even a cancelled one.
    if (!openDialogFile_.empty())
        host_.storeCurrentCompiler();
}

void Document::PickRecent(std::size_t index)
{
    if (index >= recent_.entries().size())
        return;
    const std::string path = recent_.pick(index);
    // The host hears of the pick before the file is opened, so its list is refreshed even when the
    // open is then declined.
    host_.recentFilesChanged();
    OpenSourceFile(FileDialog::Skip, path);
}

SaveResult Document::File_Save()
{
    if (untitled())
        return File_SaveAs();
    saveTo(fileName_);
    editor_.setDocumentModified(false);
    return SaveResult::Saved;
}

SaveResult Document::File_SaveAs()
{
    // The untitled name is no name to offer: the program folder is nobody's work folder.
    std::string folder = dialogFolder();
    std::string initial = untitled() ? std::string() : FileNameOf(fileName_);
    std::string chosen;
    for (;;) {
        const auto name = prompter_.saveFileName("Save As", kSaveFilter, folder, initial);
        if (!name)
            return SaveResult::Cancelled;
        if (OverwriteCheck(*name)) {
            chosen = WithDefaultExtension(*name);
            break;
        }
        // No: the dialog opens again on the same name for another choice.
        folder = FolderOf(*name);
        initial = FileNameOf(*name);
    }
    saveTo(chosen);
    setFileName(chosen);
    editor_.setDocumentModified(false);
    updateApplicationTitle();
    addRecent(chosen);
    return SaveResult::Saved;
}

bool Document::OverwriteCheck(const std::string& name)
{
    // Checks the name with the extension as well, because WithDefaultExtension may add it
    // afterwards: for "prog" the question must also come when only "prog.asm" exists.
    if (!PathExists(name) && !PathExists(name + kDefaultExtension))
        return true;
    return prompter_.message(name + "\r\n" + "File already exist. Replace?", kCaption, MsgIcon::Warning,
                             MsgButtons::YesNo, MsgOwner::Application)
           == MsgAnswer::Yes;
}

void Document::OpenTemplate(const std::string& path)
{
    if (editor_.documentModified()) {
        switch (askSave(MsgIcon::Warning)) {
        case MsgAnswer::Yes:
            File_Save();
            return;
        case MsgAnswer::No:
            editor_.setDocumentModified(false);
            break;
        default:
            return;
        }
    }
    // Read first: a template that cannot be read leaves the document as it was.
    const std::string bytes = ReadTemplate(path);
    setFileName(untitledName());
    editor_.replaceDocument(bytes);
    // A template makes a new file: it is written with the line ends of new files.
    fromFile_ = false;
    host_.lineEndsChanged();
    editor_.setDocumentModified(false);
    host_.requestRebuild();
    host_.runStructureUpdate();
}

void Document::LoadSourceFile(const std::string& path)
{
    // The editor keeps its text when reading or taking the new one fails.
    const std::string bytes = ReadSourceFile(path);
    editor_.replaceDocument(bytes);
    fromFile_ = true;
    fileLineEnds_ = FindLineEnds(bytes);
    host_.lineEndsChanged();
    // The editor holds the file now; it takes the file's name at once, so that nothing that
    // fails later (memory for the structure scan) leaves one file's text under another name.
    addRecent(path);
    setFileName(path);
    updateApplicationTitle();
    editor_.setDocumentModified(false);
    host_.requestRebuild();
    host_.runStructureUpdate();
}

std::string Document::textToWrite() const
{
    std::string text = editor_.documentText();
    // Only a text that holds a marker is copied again, with the blocks in place.
    if (rolled_.mayExpand(text))
        text = rolled_.expand(text);
    return text;
}

void Document::WriteSourceFile(const std::string& path, Flush flush) { writeText(path, textToWrite(), flush); }

void Document::writeText(const std::string& path, const std::string& text, Flush flush)
{
    vt::WriteSourceFile(path, text, flush, asTheyStand() ? std::nullopt : std::optional(lineEnds()));
}

void Document::saveTo(const std::string& path)
{
    const std::string text = textToWrite();
    writeText(path, text, Flush::Durable);
    if (!asTheyStand())
        return;
    // The kinds of break the file holds now; the main one, which new lines get, stays (a file
    // that had no break takes the one its new lines brought).
    const std::string before = lineEndsText();
    const LineEndsFound found = FindLineEnds(text);
    fileLineEnds_.crlf = found.crlf;
    fileLineEnds_.lf = found.lf;
    fileLineEnds_.cr = found.cr;
    if (!fileLineEnds_.main)
        fileLineEnds_.main = found.main;
    if (lineEndsText() != before)
        host_.lineEndsChanged();
}

void Document::setLineEndRule(bool keep, LineEnds newFiles)
{
    keepLineEnds_ = keep;
    newFileLineEnds_ = newFiles;
    host_.lineEndsChanged();
}

LineEnds Document::lineEnds() const
{
    return asTheyStand() ? fileLineEnds_.main.value_or(newFileLineEnds_) : newFileLineEnds_;
}

std::string Document::lineEndsText() const
{
    const LineEnds main = lineEnds();
    std::string text = LineEndsName(main);
    if (!asTheyStand())
        return text;
    const std::pair<LineEnds, bool> kinds[] = {
        {LineEnds::Lf, fileLineEnds_.lf}, {LineEnds::CrLf, fileLineEnds_.crlf}, {LineEnds::Cr, fileLineEnds_.cr}};
    for (const auto& [kind, present] : kinds)
        if (present && kind != main)
            text += std::string(" + ") + LineEndsName(kind);
    return text;
}

std::string Document::WithDefaultExtension(const std::string& name)
{
    // Only the last path component is searched, so a dot in a folder name does not pass for an
    // extension.
    const std::string base = FileNameOf(name);
    const auto dot = base.find_last_of('.');
    // A leading dot alone is no extension: "main" becomes "main.asm" and ".cfg" becomes
    // ".cfg.asm", while "a.txt" and "main." stay as they are.
    return dot == std::string::npos || dot == 0 ? name + kDefaultExtension : name;
}

} // namespace vt
