/*
 * Runs the File menu's commands on the Document and answers its calls back as its host. Commands
 * go through command(), which hands the action to RunCommand and then usually moves the focus to
 * the editor; openMask() does the same around its own dialog. In the other direction the Document
 * reports titles, recent files and line ends, which are passed on to the window, menus, editor and
 * status panel. setRecentMenu() and makeOpenButton() must both have been called before
 * recentFilesChanged(), which uses their menus and button unchecked.
 */
#include "app/QtDocumentCommands.h"

#include "document/QtCodeEditor.h"
#include "document/TfrmMasks.h"
#include "outline/QtOutline.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"
#include "ui/RunCommand.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace vt {

QtDocumentCommands::QtDocumentCommands(DocumentParts parts)
    : QObject(&parts.window), p_(std::move(parts))
{
    // document_ is still null while the Document is being constructed, so its constructor must not
    // call recentFilesChanged() or lineEndsChanged(), which read it.
    document_ = std::make_unique<Document>(p_.editor, p_.prompter, *this, p_.texts, p_.programFolder, p_.version);
}

QtDocumentCommands::~QtDocumentCommands() = default;

template <class F> void QtDocumentCommands::command(F&& f, bool focus)
{
    RunCommand(p_.prompter, p_.texts, std::forward<F>(f));
    if (focus)
        p_.focusEditor();
}

void QtDocumentCommands::newDocument()
{
    command([this] { document_->New(); });
}

void QtDocumentCommands::open()
{
    command([this] { document_->Open(); });
}

void QtDocumentCommands::save()
{
    // Saving gives the editor no new text, so the focus stays where it was.
    command([this] { document_->File_Save(); }, false);
}

void QtDocumentCommands::saveAs()
{
    command([this] { document_->File_SaveAs(); });
}

void QtDocumentCommands::openRecent(std::size_t index)
{
    command([this, index] { document_->PickRecent(index); });
}

void QtDocumentCommands::openMask()
{
    TfrmMasks dialog(p_.programFolder + "masks/", p_.dialogServices(), &p_.window);
    // A cancelled dialog or an empty path opens nothing, yet the focus still goes to the editor
    // below.
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenPath().empty())
        RunCommand(p_.prompter, p_.texts, [this, &dialog] { document_->OpenTemplate(dialog.chosenPath()); });
    p_.focusEditor();
}

QToolButton* QtDocumentCommands::makeOpenButton(QToolBar& bar, QAction& open)
{
    openButton_ = new QToolButton(&bar);
    openButton_->setObjectName("tbOpen");
    openButton_->setIcon(bar.style()->standardIcon(QStyle::SP_DialogOpenButton));
    SetKeyedToolTip(*openButton_, QObject::tr("Open"), open.shortcut());
    connect(&open, &QAction::changed, openButton_, [this, &open] { SetHintKey(*openButton_, open.shortcut()); });
    openButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The parameter open hides the method of that name, hence this->.
    connect(openButton_, &QToolButton::clicked, this, [this] { this->open(); });
    // Owned by the button but not attached to it; recentFilesChanged() does that once there are
    // entries.
    openDropDown_ = new QMenu(openButton_);
    openDropDown_->setObjectName("pmRecent");
    return openButton_;
}

// ---- DocumentHost -------------------------------------------------------------------

void QtDocumentCommands::setMainTitle(const std::string& title)
{
    p_.window.setWindowTitle(PlainWindowTitle(toQ(title)));
}

// The taskbar button's text where the desktop shows one apart from the window title.
void QtDocumentCommands::setApplicationTitle(const std::string& title) { p_.window.setWindowIconText(toQ(title)); }

void QtDocumentCommands::recentFilesChanged()
{
    const auto& entries = document_->recent().entries();
    // Clearing deletes the old actions along with their connections. The new ones capture
    // positions in the list, which hold only until it changes, so both menus are rebuilt as a
    // whole.
    recentMenu_->clear();
    openDropDown_->clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString caption = toQ(RecentFiles::caption(i, entries[i]));
        connect(recentMenu_->addAction(caption), &QAction::triggered, this, [this, i] { openRecent(i); });
        connect(openDropDown_->addAction(caption), &QAction::triggered, this, [this, i] { openRecent(i); });
    }
    recentMenu_->menuAction()->setVisible(!entries.empty());
    // With no entries the button loses its drop-down part and is a plain Open button; the menu
    // itself is kept for later.
    openButton_->setMenu(entries.empty() ? nullptr : openDropDown_);
    openButton_->setPopupMode(entries.empty() ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
}

void QtDocumentCommands::requestRebuild() { p_.outline.requestRebuild(); }

void QtDocumentCommands::runStructureUpdate() { p_.outline.update(); }

void QtDocumentCommands::lineEndsChanged()
{
    p_.editor.setLineBreak(document_->lineEnds());
    p_.showLineEnds(document_->lineEndsText());
}

} // namespace vt
