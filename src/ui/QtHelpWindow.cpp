/*
 * Shows local HTML help pages in a text browser below a toolbar. The constructor builds the window
 * with the default texts, setCaptions() replaces them, and showPage() loads a page and brings the
 * window to the front. Each change of page runs showTitle(), which takes the window's title from
 * the page or, failing that, from the general title.
 */
#include "ui/QtHelpWindow.h"

#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace vt {

QtHelpWindow::QtHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("frmHelp");
    // Open beside the program, yet never what keeps it running once the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A default MessageTexts supplies the wording until setCaptions() is called.
    const MessageTexts builtIn;
    title_ = toQ(builtIn.helpTitle);
    titleAfterPage_ = toQ(builtIn.helpTitleAfterPage);
    setWindowTitle(PlainWindowTitle(title_));
    resize(760, 600);

    auto* bar = new QToolBar(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("helpBrowser");
    // Pages link to each other; web and mail links go to the desktop.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    // The style sheet affects only pages loaded after it is set, so it comes before the first
    // setSource().
    browser_->document()->setDefaultStyleSheet(
        "body { font-size: 11pt; } h1 { font-size: 18pt; } h2 { font-size: 14pt; margin-top: 14px; }"
        "code, pre { font-family: 'Liberation Mono', monospace; background-color: #f2f2f2; }"
        "th { background-color: #e8e8e8; text-align: left; } td, th { padding: 3px 6px; }");

    QAction* contents = bar->addAction(toQ(builtIn.helpContents));
    contents->setObjectName("helpContents");
    QAction* back = bar->addAction(toQ(builtIn.helpBack));
    back->setObjectName("helpBack");
    back->setShortcut(QKeySequence::Back);
    QAction* forward = bar->addAction(toQ(builtIn.helpForward));
    forward->setObjectName("helpForward");
    forward->setShortcut(QKeySequence::Forward);
    // setCaptions() finds the buttons by their place in this array, so the order must stay.
    buttons_ = {contents, back, forward};
    // There is no history yet; the browser's signals below switch these two on and off from here
    // on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(contents, &QAction::triggered, this, [this] {
        // Empty until the first showPage(), and the button then does nothing.
        if (!contents_.isEmpty())
            browser_->setSource(QUrl::fromLocalFile(contents_));
    });
    connect(browser_, &QTextBrowser::sourceChanged, this, &QtHelpWindow::showTitle);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_);
}

void QtHelpWindow::showTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(PlainWindowTitle(title.isEmpty() ? title_ : title + titleAfterPage_));
}

void QtHelpWindow::setButtonCaption(QAction& action, const std::string& caption)
{
    action.setText(toQ(caption));
    // The button's tooltip would be the caption, its format guessed.
    SetPlainToolTip(action, toQ(caption));
}

void QtHelpWindow::setCaptions(const MessageTexts& texts)
{
    title_ = toQ(texts.helpTitle);
    titleAfterPage_ = toQ(texts.helpTitleAfterPage);
    setButtonCaption(*buttons_[0], texts.helpContents);
    setButtonCaption(*buttons_[1], texts.helpBack);
    setButtonCaption(*buttons_[2], texts.helpForward);
    // No page changes here, so sourceChanged does not come and the title must be put together
    // again by hand.
    showTitle();
}

void QtHelpWindow::showPage(const std::string& path)
{
    const QString page = toQ(path);
    // Contents is the index page beside the page shown, so a page from the subfolder "ru" leads to
    // the contents in "ru". The name must match kHelpContents.
    contents_ = QFileInfo(page).absolutePath() + QStringLiteral("/index.html");
    browser_->setSource(QUrl::fromLocalFile(page));
    show();
    // show() alone does not bring forward a window that is already open behind others.
    raise();
    activateWindow();
}

} // namespace vt
