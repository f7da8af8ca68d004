/*
 * Lays out the main window's menus, the editor's context menu and the toolbars as one list of
 * rows. A row gives its kind, its parent, its object name and its caption, then as needed a key, a
 * handler, a twin, flags, an icon and a widget factory. Rows refer to each other by object name,
 * both for the parent and for the twin whose command they share. Most handlers hold only the
 * session and ask it for the responsible command object when they run, so a click goes from the
 * row through the session to the document, text, build, debugger or help commands.
 */
#include "app/QtMainCommands.h"

#include "app/QtDocks.h"
#include "app/QtDocumentCommands.h"
#include "app/QtHelpCommands.h"
#include "app/QtMainBuild.h"
#include "app/QtOptionsController.h"
#include "app/QtMainSession.h"
#include "app/QtWindowPlace.h"
#include "debugger/QtDebugWindow.h"
#include "document/EncodingCommands.h"
#include "document/QtCodeEditor.h"
#include "document/QtTextCommands.h"
#include "options/TfrmOptions.h"
#include "app/QtUtilityCommands.h"

#include <QComboBox>
#include <QMainWindow>
#include <QKeyCombination>
#include <QToolButton>

namespace vt {

// The handlers capture w by reference, so the session must outlive the rows and whatever takes the
// handlers over. The object names are used outside this table too: QtEncodingCommands looks up
// "mViewUtf8", "mTextToUtf8", "mEnterWin", "mEnterDos" and the separator "N_Encoding" with
// findChild and passes over a name it does not find. Renaming such a row therefore gives no error;
// its check mark, enabled state or visibility just stops following. No key sequence stands in two
// rows, and a new row should keep to that, because Qt triggers neither of two enabled actions that
// share a shortcut in one window.
std::vector<CommandRow> MainCommands(QtMainSession& w)
{
    using R = CommandRow;
    using K = QKeySequence;
    // Unlike the command objects, which are asked for at each click, the editor is fetched once,
    // while the table is made. It must exist by then and live as long as the handlers, since Undo,
    // Redo, Cut, Copy, Paste, Delete and Select All keep this pointer by value. If the session
    // ever got another editor, these seven would still act on the old one. They also call the
    // editor directly, without runCommand, so an error thrown there is not turned into a message
    // as it is for the text commands below.
    QtCodeEditor* e = w.editor();
    // The text commands of the Edit menu, run as every command is (an error becomes a message).
    const auto text = [&w](void (QtTextCommands::*command)()) {
        // Turns a member function into a menu handler: text(&QtTextCommands::mGotoClick) does
        // nothing yet but return a callable, which on a click asks the session for its text
        // commands and calls mGotoClick on them inside runCommand. The member pointer is captured
        // by value because it is a parameter of this lambda and is gone once the table is made.
        // Capturing w by reference is fine here, as it refers to the session itself and not to a
        // local. Only functions that take no arguments and return void fit this signature.
        return [&w, command] { w.runCommand([&w, command] { (w.textCommands().*command)(); }); };
    };
    // Fields are filled by position, so a row that needs a late field must fill the earlier ones:
    // "tbSave" passes {} for key and handler to reach its twin "mSave". Menu and popup rows stand
    // above the rows that name them as parent. Twins carry no key or handler of their own.
    // OwnEnabledState cuts a button loose from its twin: "tbBuild" starts disabled although
    // "mBuild" starts enabled. "mUnComment" spells out its QKeyCombination because Qt::CTRL's enum
    // has no keypad value; the key is the slash on the numeric keypad. Exit closes the window, so
    // it takes the same path as any other close request.
    return {
        {R::Menu, "", "mFile", "&File"},
        {R::Item, "mFile", "mCreateEmpty", "New", K(Qt::CTRL | Qt::Key_N), [&w] { w.documentCommands().newDocument(); }},
        {R::Item, "mFile", "mOpenMask", "Mask", K(Qt::ALT | Qt::Key_N), [&w] { w.documentCommands().openMask(); }},
        {R::Separator, "mFile", ""},
        {R::Item, "mFile", "mOpen", "Open", K(Qt::CTRL | Qt::Key_O), [&w] { w.documentCommands().open(); }},
        {R::Menu, "mFile", "mRecent", "Recent", {}, {}, nullptr, Hidden},
        {R::Separator, "mFile", ""},
        {R::Item, "mFile", "mSave", "Save", K(Qt::CTRL | Qt::Key_S), [&w] { w.documentCommands().save(); }},
        {R::Item, "mFile", "mSaveAs", "Save As...", {}, [&w] { w.documentCommands().saveAs(); }},
        {R::Separator, "mFile", ""},
        {R::Item, "mFile", "mExit", "Exit", {}, [&w] { w.window().close(); }},

        {R::Menu, "", "mEdit", "&Edit"},
        {R::Item, "mEdit", "mUndo", "Undo", K(Qt::CTRL | Qt::Key_Z), [e] { e->undo(); }},
        {R::Item, "mEdit", "mRedo", "Redo", K(Qt::CTRL | Qt::ALT | Qt::Key_Z), [e] { e->redo(); }},
        {R::Separator, "mEdit", ""},
        {R::Item, "mEdit", "mCut", "Cut", K(Qt::CTRL | Qt::Key_X), [e] { e->cut(); }},
        {R::Item, "mEdit", "mCopy", "Copy", K(Qt::CTRL | Qt::Key_C), [e] { e->copy(); }},
        {R::Item, "mEdit", "mPaste", "Paste", K(Qt::CTRL | Qt::Key_V), [e] { e->paste(); }},
        {R::Item, "mEdit", "mDel", "Delete", K(Qt::CTRL | Qt::Key_Delete), [e] { e->deleteSelection(); }},
        {R::Separator, "mEdit", ""},
        {R::Item, "mEdit", "mSelectAll", "Select All", K(Qt::CTRL | Qt::Key_A), [e] { e->selectAll(); }},
        {R::Separator, "mEdit", ""},
        {R::Item, "mEdit", "mFind", "Find", K(Qt::CTRL | Qt::Key_F), text(&QtTextCommands::mFindClick)},
        {R::Item, "mEdit", "mFindNext", "Find Next...", K(Qt::Key_F3), text(&QtTextCommands::mFindNextClick)},
        {R::Item, "mEdit", "mFindPrev", "Find Previous", K(Qt::SHIFT | Qt::Key_F3), text(&QtTextCommands::mFindPrevClick)},
        {R::Separator, "mEdit", ""},
        {R::Item, "mEdit", "mReplace", "Replace", K(Qt::CTRL | Qt::Key_H), text(&QtTextCommands::mReplaceClick)},
        {R::Separator, "mEdit", ""},
        {R::Item, "mEdit", "mGoto", "Go to Line...", K(Qt::CTRL | Qt::Key_G), text(&QtTextCommands::mGotoClick)},
        {R::Separator, "mEdit", ""},
        {R::Item, "mEdit", "mRoll", "Roll", {}, text(&QtTextCommands::mRollClick)},
        {R::Item, "mEdit", "mUnRoll", "UnRoll", {}, text(&QtTextCommands::mUnRollClick)},
        {R::Separator, "mEdit", ""},
        {R::Item, "mEdit", "mComment", "Collapse", K(Qt::CTRL | Qt::Key_Backslash), text(&QtTextCommands::mCommentClick)},
        {R::Item, "mEdit", "mUnComment", "Uncollapse",
         K(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash)), text(&QtTextCommands::mUnCommentClick)},
        {R::Separator, "mEdit", ""},
        // How the bytes are shown, in every language: as UTF-8 or a byte a character.
        {R::Item, "mEdit", "mViewUtf8", "View as UTF-8", K(Qt::CTRL | Qt::Key_U),
         [&w] { w.encodingCommands().viewAsUtf8(); }, nullptr, Checkable},
        // The encoding commands exist only when the language file switches them on.
        {R::Item, "mEdit", "mEnterWin", "Enter in ANSI (Win)", K(Qt::CTRL | Qt::Key_W),
         [&w] { w.encodingCommands().enterWin(); }, nullptr, Checkable | Checked | Hidden},
        {R::Item, "mEdit", "mEnterDos", "Enter in ASCII (Dos)", K(Qt::CTRL | Qt::Key_D),
         [&w] { w.encodingCommands().enterDos(); }, nullptr, Checkable | Hidden},
        {R::Separator, "mEdit", "N_Encoding", "", {}, {}, nullptr, Hidden},
        {R::Menu, "mEdit", "mEncoding", "Encode To..", {}, {}, nullptr, Hidden},
        {R::Item, "mEncoding", "mTextToAnsi", "ANSI", {}, [&w] { w.encodingCommands().toAnsi(); }},
        {R::Item, "mEncoding", "mTextToAscii", "ASCII", {}, [&w] { w.encodingCommands().toAscii(); }},
        {R::Item, "mEncoding", "mTextToUtf8", "UTF-8", {}, [&w] { w.encodingCommands().toUtf8(); }},

        {R::Menu, "", "mView", "&View"},
        {R::Item, "mView", "mShowLog", "Messages", {}, [&w] { w.docks().toggleMessagesPanel(); }, nullptr, Checkable | Checked},
        {R::Item, "mView", "mShowStruct", "Object TreeView", {}, [&w] { w.docks().toggleObjectTree(); }, nullptr,
         Checkable | Checked},
        // The listing margin follows the action's check (toolchain/QtListingGutter).
        {R::Item, "mView", "mShowListing", "Listing", {}, [] {}, nullptr, Checkable | Checked},
        {R::Separator, "mView", ""},
        {R::Menu, "mView", "mToolbar", "ToolBars"},
        {R::Item, "mToolbar", "mTStandart", "Standart", {}, [&w] { w.docks().toggleToolbar(); }, nullptr, Checkable | Checked},

        // Until a compiler scheme is chosen only Build is enabled, and it does nothing.
        {R::Menu, "", "mRun", "&Run"},
        {R::Item, "mRun", "mRunCompile", "Run", K(Qt::ALT | Qt::Key_F9), [&w] { w.mainBuild().run(); }, nullptr, Disabled},
        {R::Item, "mRun", "mBuild", "Build", K(Qt::Key_F9), [&w] { w.mainBuild().build(); }},
        {R::Separator, "mRun", ""},
        {R::Item, "mRun", "mDebug", "Debug", K(Qt::Key_F8), [&w] { w.mainBuild().debug(); }, nullptr, Disabled},
        // The program in the window's Program panel, while the editor stays in use.
        {R::Item, "mRun", "mRunInWindow", "Run in Window", K(Qt::CTRL | Qt::Key_F9), [&w] { w.mainBuild().runInWindow(); },
         nullptr, Disabled},
        // Debugging inside the window, over gdb (src/debugger).
        {R::Item, "mRun", "mDebugInWindow", "Debug in Window", K(Qt::CTRL | Qt::Key_F8), [&w] { w.mainBuild().debugInWindow(); },
         nullptr, Disabled},
        {R::Item, "mRun", "mToggleBreakpoint", "Toggle Breakpoint", K(Qt::Key_F5),
         [&w] { w.debugWindow().toggleBreakpointAtCaret(); }},
        {R::Item, "mRun", "mDebugContinue", "Continue", K(Qt::Key_F6), [&w] { w.debugWindow().continueRun(); },
         nullptr, Disabled},
        {R::Item, "mRun", "mDebugStepInto", "Step Into", K(Qt::Key_F7), [&w] { w.debugWindow().stepInto(); }, nullptr,
         Disabled},
        {R::Item, "mRun", "mDebugStepOver", "Step Over", K(Qt::SHIFT | Qt::Key_F7), [&w] { w.debugWindow().stepOver(); },
         nullptr, Disabled},
        {R::Item, "mRun", "mDebugStepOut", "Step Out", K(Qt::SHIFT | Qt::Key_F8), [&w] { w.debugWindow().stepOut(); },
         nullptr, Disabled},
        {R::Item, "mRun", "mDebugStepInstruction", "Step Instruction", K(Qt::ALT | Qt::Key_F7),
         [&w] { w.debugWindow().stepInstruction(); }, nullptr, Disabled},
        {R::Item, "mRun", "mDebugNextInstruction", "Next Instruction", K(Qt::ALT | Qt::SHIFT | Qt::Key_F7),
         [&w] { w.debugWindow().nextInstruction(); }, nullptr, Disabled},
        {R::Item, "mRun", "mDebugRunToCaret", "Run to Caret", K(Qt::SHIFT | Qt::Key_F6),
         [&w] { w.debugWindow().runToCaret(); }, nullptr, Disabled},
        {R::Item, "mRun", "mDebugStop", "Stop", K(Qt::CTRL | Qt::Key_F6), [&w] { w.mainBuild().stop(); }, nullptr,
         Disabled},
        {R::Separator, "mRun", ""},
        {R::Item, "mRun", "mNextMessage", "Next Message", K(Qt::Key_F4), [&w] { w.mainBuild().nextMessage(true); }},
        {R::Item, "mRun", "mPrevMessage", "Previous Message", K(Qt::SHIFT | Qt::Key_F4),
         [&w] { w.mainBuild().nextMessage(false); }},
        {R::Separator, "mRun", ""},
        // Reset lives hidden in the menu; its key works while a tool or program is waited for.
        {R::Item, "mRun", "mDestroyApp", "Reset", K(Qt::SHIFT | Qt::Key_F10), [&w] { w.mainBuild().reset(); }, nullptr,
         Hidden},

        {R::Menu, "", "mOptions", "&Settings"},
        {R::Item, "mOptions", "mSettings", "Options", K(Qt::CTRL | Qt::Key_P), [&w] { w.options().open(OptionsPage::Path); }},
        {R::Separator, "mOptions", ""},
        {R::Menu, "mOptions", "mLng", "Language"},

        {R::Menu, "", "mAdditional", "&Tools"},
        {R::Item, "mAdditional", "mCodeTable", "Code Table", K(Qt::ALT | Qt::Key_T), [&w] { w.utilities().codeTable(); }},
        {R::Item, "mAdditional", "mNumerationSystems", "Num. systems", K(Qt::ALT | Qt::Key_S),
         [&w] { w.utilities().numberSystems(); }},
        {R::Item, "mAdditional", "mScanCodes", "Scan Codes", K(Qt::ALT | Qt::Key_C), [&w] { w.utilities().scanCodes(); }},
        {R::Separator, "mAdditional", ""},
        {R::Item, "mAdditional", "mToolsConfig", "Configure", {}, [&w] { w.options().open(OptionsPage::Tools); }},
        {R::Separator, "mAdditional", ""},

        {R::Menu, "", "mWindow", "&Window"},
        {R::Item, "mWindow", "mWindowMaxMin", "Max <-> Min", K(Qt::ALT | Qt::Key_Return), [&w] { w.windowPlace().toggleMaximized(); }},
        {R::Separator, "mWindow", ""},
        {R::Item, "mWindow", "mDefaultWindow", "Defaults", K(Qt::CTRL | Qt::ALT | Qt::Key_D),
         [&w] { w.place().windowDefaults(); }},

        {R::Menu, "", "N23", "&?"},
        {R::Item, "N23", "mHelp", "Help", K(Qt::Key_F1), [&w] { w.help().mHelpClick(); }},
        {R::Item, "N23", "mWhatsNews", "What's New?", {}, [&w] { w.help().mWhatsNewsClick(); }},
        {R::Separator, "N23", ""},
        {R::Item, "N23", "mSupport", "Support", {}, [&w] { w.help().mSupportClick(); }},
        {R::Item, "N23", "mAbout", "About", {}, [&w] { w.help().mAboutClick(w.dialogServices()); }},

        // The editor's context menu: twins of the Edit menu, the bookmarks, the settings.
        {R::Popup, "", "pmCode"},
        {R::Item, "pmCode", "mpUndo", "Undo", {}, {}, "mUndo"},
        {R::Item, "pmCode", "mpRedo", "Redo", {}, {}, "mRedo"},
        {R::Separator, "pmCode", ""},
        {R::Item, "pmCode", "mpCut", "Cut", {}, {}, "mCut"},
        {R::Item, "pmCode", "mpCopy", "Copy", {}, {}, "mCopy"},
        {R::Item, "pmCode", "mpPaste", "Paste", {}, {}, "mPaste"},
        {R::Separator, "pmCode", ""},
        {R::Item, "pmCode", "mpSelectAll", "Select All", {}, {}, "mSelectAll"},
        {R::Separator, "pmCode", ""},
        {R::Item, "pmCode", "mpComment", "Collapse", {}, {}, "mComment"},
        {R::Item, "pmCode", "mpUnComment", "Uncollapse", {}, {}, "mUnComment"},
        {R::Separator, "pmCode", ""},
        {R::Item, "pmCode", "mpRoll", "Roll", {}, {}, "mRoll"},
        {R::Item, "pmCode", "mpUnRoll", "RollUp", {}, {}, "mUnRoll"},
        {R::Separator, "pmCode", ""},
        {R::Popup, "pmCode", "mpToggleBookmarks", "Toogle Bookmarks"},
        {R::Popup, "pmCode", "mpGotoBookMarks", "Goto Bookmarks"},
        {R::Separator, "pmCode", ""},
        {R::Item, "pmCode", "mpOptions", "Settings", {}, [&w] { w.options().open(OptionsPage::Edit); }},

        // The toolbar: pictures only, with the captions as tooltips, so every button fits
        // beside the scheme selector at the default window width of 640. A button runs its
        // menu twin and follows the twin's enabled state unless the command rule sets it.
        {R::Button, "MainToolbar", "tbNew", "New", {}, {}, "mCreateEmpty", 0, QStyle::SP_FileIcon},
        {R::Separator, "MainToolbar", ""},
        {R::Widget, "MainToolbar", "tbOpen", "", {}, {}, nullptr, 0, QStyle::SP_CustomBase,
         [&w](QToolBar& bar) { return w.documentCommands().makeOpenButton(bar, w.action("mOpen")); }},
        {R::Separator, "MainToolbar", ""},
        {R::Button, "MainToolbar", "tbSave", "Save", {}, {}, "mSave", 0, QStyle::SP_DialogSaveButton},
        {R::Separator, "MainToolbar", ""},
        {R::Button, "MainToolbar", "tbFind", "Find", {}, {}, "mFind", 0, QStyle::SP_FileDialogContentsView},
        {R::Separator, "MainToolbar", ""},
        {R::Widget, "MainToolbar", "cbCurrentScheme", "", {}, {}, nullptr, 0, QStyle::SP_CustomBase,
         [&w](QToolBar&) { return w.schemeSelector(); }},
        {R::Separator, "MainToolbar", ""},
        {R::Button, "MainToolbar", "tbBuild", "Compile", {}, {}, "mBuild", Disabled | OwnEnabledState,
         QStyle::SP_BrowserReload},
        {R::Separator, "MainToolbar", ""},
        {R::Button, "MainToolbar", "tbRun", "Run", {}, {}, "mRunCompile", OwnEnabledState, QStyle::SP_MediaPlay},
        {R::Separator, "MainToolbar", ""},
        {R::Button, "MainToolbar", "tbHelp", "Help", {}, {}, "mHelp", 0, QStyle::SP_MessageBoxQuestion},

        // The Debug toolbar, shown while a debugging session lasts; its buttons follow their
        // menu twins' enabled states.
        {R::Button, "DebugToolbar", "tbDebugContinue", "Continue", {}, {}, "mDebugContinue", 0, QStyle::SP_MediaPlay},
        {R::Button, "DebugToolbar", "tbDebugStepInto", "Step Into", {}, {}, "mDebugStepInto", 0, QStyle::SP_ArrowDown},
        {R::Button, "DebugToolbar", "tbDebugStepOver", "Step Over", {}, {}, "mDebugStepOver", 0, QStyle::SP_ArrowForward},
        {R::Button, "DebugToolbar", "tbDebugStepOut", "Step Out", {}, {}, "mDebugStepOut", 0, QStyle::SP_ArrowUp},
        {R::Button, "DebugToolbar", "tbDebugStepInstruction", "Step Instruction", {}, {}, "mDebugStepInstruction", 0,
         QStyle::SP_ArrowRight},
        {R::Button, "DebugToolbar", "tbDebugRunToCaret", "Run to Caret", {}, {}, "mDebugRunToCaret", 0,
         QStyle::SP_MediaSeekForward},
        {R::Button, "DebugToolbar", "tbDebugStop", "Stop", {}, {}, "mDebugStop", 0, QStyle::SP_MediaStop},
    };
}

} // namespace vt
