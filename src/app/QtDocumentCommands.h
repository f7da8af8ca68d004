#pragma once
// The document in the main window: it owns the Document and is its host (the window's title,
// the recent files on the File menu and the Open button's drop-down, the structure update
// after a text is loaded, the line ends in the editor and the status bar), and runs the File
// menu's commands.

#include "document/Document.h"
#include "ui/TfrmDialog.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace vt {

class Prompter;
class QtCodeEditor;
class QtOutline;
struct MessageTexts;

// What the document's part reaches; every reference outlives it.
struct DocumentParts {
    QMainWindow& window;  // its title, and the owner of the Mask dialog
    QtCodeEditor& editor;
    QtOutline& outline;
    Prompter& prompter;
    const MessageTexts& texts;
    std::string programFolder;
    const char* version;
    // After a command the typing goes to the editor.
    std::function<void()> focusEditor;
    std::function<DialogServices()> dialogServices;
    // The selector's scheme into the store as the current one (a document of a scheme of its
    // own picks it).
    std::function<void()> storeCurrentCompiler;
    // The status panel of the line ends.
    std::function<void(const std::string& text)> showLineEnds;
};

class QtDocumentCommands final : public QObject, public DocumentHost {
public:
    explicit QtDocumentCommands(DocumentParts parts);
    ~QtDocumentCommands() override;

    Document& document() { return *document_; }

    // The commands that give the editor a text, or that ask in a dialog, leave the typing to
    // the editor, wherever the focus was when they began (the scheme selector, say).
    void newDocument();
    void open();
    void save();
    void saveAs();
    void openRecent(std::size_t index);
    void openMask();

    // The toolbar's Open button: picture only, with the recent files in a drop-down part while
    // there are any; its tooltip names the key of open (File > Open) and follows it.
    QToolButton* makeOpenButton(QToolBar& bar, QAction& open);
    // The File menu's Recent submenu.
    void setRecentMenu(QMenu& menu) { recentMenu_ = &menu; }

    // DocumentHost.
    void setMainTitle(const std::string& title) override;
    void setApplicationTitle(const std::string& title) override;
    void recentFilesChanged() override;
    void requestRebuild() override;
    void runStructureUpdate() override;
    void storeCurrentCompiler() override { p_.storeCurrentCompiler(); }
    // The editor's line break and the status panel follow the document's line ends.
    void lineEndsChanged() override;

private:
    template <class F> void command(F&& f, bool focus = true);

    DocumentParts p_;
    std::unique_ptr<Document> document_;
    QMenu* recentMenu_ = nullptr;
    QMenu* openDropDown_ = nullptr;
    QToolButton* openButton_ = nullptr;
};

} // namespace vt
