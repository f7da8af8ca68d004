#include "app/TfrmMain.h"

#include "app/QtMainSession.h"
#include "app/QtEncodingCommands.h"
#include "app/QtStatusBar.h"
#include "app/QtWindowPlace.h"
#include "document/QtCodeEditor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

// Resources of a static library are registered by hand.
static void initResources() { Q_INIT_RESOURCE(veltrano); }

namespace vt {

TfrmMain::TfrmMain(MainContext context, QWidget* parent) : QMainWindow(parent)
{
    initResources();
    setObjectName("frmMain");
    setWindowIcon(QIcon(":/icons/veltrano.png"));
    session_ = new QtMainSession(std::move(context), *this);
    mNumerationSystems_ = &session_->action("mNumerationSystems");
    mCodeTable_ = &session_->action("mCodeTable");
    mUnComment_ = &session_->action("mUnComment");
    installMenuKeys();
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
}

void TfrmMain::installMenuKeys()
{
    // Alt+F4 closes through the close sequence also where the window manager leaves it to us.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);
    // Alt+S and Alt+T belong to menu items and are also the access keys of two menus; F10
    // opens the menu bar from the keyboard.
    qApp->installEventFilter(this);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        session_->windowShown();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Qt itself keeps a second request that arrives while the save question is open (another
    // SIGTERM, Alt+F4 again) from starting the sequence twice.
    if (session_->closeRequested())
        event->accept();
    else
        event->ignore();
}

void TfrmMain::endSession() { session_->endSession(); }
bool TfrmMain::endRequested() const { return session_->endRequested(); }
void TfrmMain::mWindowMaxMinClick() { session_->windowPlace().toggleMaximized(); }

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A dialog of the main window that closes (a message box, a file dialog, Go to Line, Find)
    // leaves the typing to the editor, once no other modal dialog is left open; a dialog of a
    // dialog gives the focus back to its own dialog as usual.
    if (event->type() == QEvent::Hide && watched != this) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && (!dialog->parentWidget() || dialog->parentWidget()->window() == this)) {
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                    session_->editor()->setFocus();
            });
        }
    }
    // Alt+S and Alt+T are the shortcuts of "Num. systems" and "Code Table" and also the access
    // keys of the Settings and Tools menus; the shortcuts win, as the menus remain reachable
    // with F10. Ctrl+Num / (Uncollapse) is taken here too: under X11 Qt matches the keypad key
    // as the plain Ctrl+/, so the item's shortcut alone never fires there.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && QApplication::activeWindow() == this && !QApplication::activePopupWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypadSlash =
            key->key() == Qt::Key_Slash && key->modifiers() == (Qt::ControlModifier | Qt::KeypadModifier);
        QAction* command = keypadSlash                            ? mUnComment_
                           : key->modifiers() != Qt::AltModifier ? nullptr
                           : key->key() == Qt::Key_S             ? mNumerationSystems_
                           : key->key() == Qt::Key_T             ? mCodeTable_
                                                                 : nullptr;
        if (command) {
            event->accept();
            if (event->type() == QEvent::KeyPress && (!key->isAutoRepeat() || keypadSlash) && command->isEnabled())
                command->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- The session's parts -------------------------------------------------------------

AppModel& TfrmMain::model() { return session_->model(); }
const std::string& TfrmMain::documentFileName() const { return session_->documentFileName(); }
bool TfrmMain::untitled() const { return session_->untitled(); }
QString TfrmMain::applicationTitle() const { return session_->applicationTitle(); }
const StructureUpdate& TfrmMain::structure() const { return session_->structure(); }
QtOutline& TfrmMain::outline() { return session_->outline(); }
QString TfrmMain::statusText(int panel) const { return session_->statusText(panel); }
QLabel* TfrmMain::statusPanel(int panel) const { return session_->statusPanel(panel); }
Document& TfrmMain::document() { return session_->document(); }
QtCodeEditor* TfrmMain::editor() const { return session_->editor(); }
QtBookmarks& TfrmMain::bookmarks() { return session_->bookmarks(); }
QtBuildMarks& TfrmMain::buildMarks() { return session_->buildMarks(); }
EncodingCommands& TfrmMain::encodingCommands() { return session_->encodingCommands(); }
QtDocumentCommands& TfrmMain::documentCommands() { return session_->documentCommands(); }
QComboBox* TfrmMain::schemeSelector() const { return session_->schemeSelector(); }
SlotTable& TfrmMain::schemeTable() { return session_->schemeTable(); }
const TSlots* TfrmMain::currentScheme() const { return session_->currentScheme(); }
QtMainBuild& TfrmMain::mainBuild() { return session_->mainBuild(); }
QtDebugWindow& TfrmMain::debugWindow() { return session_->debugWindow(); }
QtRunInWindow& TfrmMain::runWindow() { return session_->runWindow(); }
QtDocks& TfrmMain::docks() { return session_->docks(); }
QtHelpCommands& TfrmMain::help() { return session_->help(); }
QtBackgroundCheck& TfrmMain::backgroundCheck() { return session_->backgroundCheck(); }
QtCheckMarks& TfrmMain::checkMarks() { return session_->checkMarks(); }
QtListingGutter& TfrmMain::listingGutter() { return session_->listingGutter(); }
QtOptionsController& TfrmMain::options() { return session_->options(); }
const ToolTable& TfrmMain::tools() const { return session_->tools(); }
DialogServices TfrmMain::dialogServices() { return session_->dialogServices(); }
const LanguageFile& TfrmMain::language() const { return session_->language(); }
void TfrmMain::refreshStatus() { session_->refreshStatus(); }
WindowSettingsPort& TfrmMain::place() { return session_->place(); }
WindowRect TfrmMain::windowRect() const { return session_->windowRect(); }
bool TfrmMain::windowMaximized() const { return session_->windowMaximized(); }
int TfrmMain::screenWidth() const { return session_->screenWidth(); }
bool TfrmMain::documentModified() const { return session_->documentModified(); }

} // namespace vt
