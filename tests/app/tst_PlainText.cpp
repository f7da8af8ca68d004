// Texts from outside that look like HTML, in the main window with the real message boxes:
// a tool's title, the searched text and every text of a language file (captions, hints,
// message texts, status words, titles) are shown as they stand, and nothing they name is read.

#include "app/QtDesktop.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "document/TfrmFind.h"
#include "localisation/LanguageKeys.h"
#include "platform/MemoryRegistry.h"
#include "ui/QtHelpWindow.h"
#include "platform/qt/QtPrompter.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "support/OptionsInputFor.h"
#include "support/QtFind.h"
#include "support/ShownText.h"
#include "toolchain/TfrmSlots.h"
#include "tools/TfrmTools.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <fstream>
#include <functional>

using namespace vt;
using vt::test::child;

namespace {

// Runs action on the next modal window that comes up; a window left open by a failed check
// is closed, so the test ends.
void whenModal(std::function<void(QWidget*)> action)
{
    // The actions under test block in exec(), so the caller sets this up first and the timer ticks
    // inside the window's event loop.
    auto* poll = new QTimer;
    // Shared, because the lambda's own copies are const and the count has to last from tick to
    // tick.
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action, waited] {
        QWidget* modal = QApplication::activeModalWidget();
        // 1000 ticks of 5 ms are about five seconds. Whatever modal window is up by then is
        // closed, so a blocked exec() returns and the test fails instead of hanging.
        if (++*waited > 1000) {
            poll->deleteLater();
            if (modal)
                modal->close();
            QFAIL("no modal window came up");
        }
        // A window that another call has already taken carries "answered". This lets calls be
        // nested: one made while the Find dialog is open passes over that dialog and waits for the
        // message box above it.
        if (!modal || !modal->isVisible() || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        // A dialog that is kept and shown again counts as new, so the mark is taken off when it
        // finishes. The connection serves once, or they would pile up with each showing.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->setProperty("answered", false); },
                             Qt::SingleShotConnection);
        // Stopped before the action, which may itself block in a further window while this timer
        // would go on ticking.
        poll->stop();
        poll->deleteLater();
        action(modal);
        // A message box is always closed here, since its action just reads it. Other dialogs are
        // left to their action, unless a check has failed.
        if (modal->isVisible() && (QTest::currentTestFailed() || qobject_cast<QMessageBox*>(modal)))
            modal->close();
    });
    poll->start(5);
}

// The text of the next message box, as it shows it; the box is closed.
void whenMessageBox(QString& shown)
{
    // Fills the caller's string by reference while the box is open, so the string must live until
    // the triggering call returns. If no box comes, it stays empty and the caller's comparison
    // fails.
    whenModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // "qt_msgbox_label" is the object name Qt itself gives to the label with a message box's
        // text.
        shown = test::ShownText(*child<QLabel>(*box, "qt_msgbox_label"));
    });
}

// English.lng with every value replaced by text (and the "%" sequences the value had, so
// that message texts are taken).
std::string languageOf(const std::string& englishPath, const QString& text)
{
    std::ifstream in(englishPath);
    std::string out;
    static const QRegularExpression placeholder("%[sd]");
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        // Comments, section headings and lines without "=" pass unchanged, so the sections and
        // keys stay those of the English file.
        if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string::npos) {
            out += line + "\n";
            continue;
        }
        // With the text "T", the line "Key=Found %s in %d" becomes "Key=T %s %d": the wording
        // goes, the sequences stay in their order.
        QString value = text;
        for (const auto& match : placeholder.globalMatch(toQ(line.substr(equals + 1))))
            value += " " + match.captured();
        out += line.substr(0, equals + 1) + fromQ(value) + "\n";
    }
    return out;
}

} // namespace

// Each test puts a text with markup where the program takes it from (store, language file, command
// line or captions), opens the real window and compares what is shown with the text itself. Had Qt
// read the text as HTML, the tags would be missing from what is shown.
class TestPlainText : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MemoryRegistry registry;
    QtPrompter prompter;
    QtDesktop desktop;

    std::string folder() const { return dir.path().toStdString() + "/"; }
    std::unique_ptr<TfrmMain> start(std::vector<std::string> arguments = {})
    {
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder(), std::move(arguments)));
        // Each test has a window of its own, so the prompter, which lives as long as the test
        // object, is pointed at the new one.
        prompter.setMainWindow(w.get());
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("main window not shown");
        return w;
    }
    // Has to run before start(), so that the new window finds both the file and the setting naming
    // it. The setting holds the file's name without folder or ending.
    void useLanguage(const QString& text)
    {
        std::filesystem::create_directories(folder() + "lng");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before any window reads it.
        std::ofstream(folder() + "lng/Hostile.lng")
            << languageOf(std::string(VELTRANO_SOURCE_DIR) + "/lng/English.lng", text);
        SettingsStore(registry).WriteSetting(setting::LngWrite.section, setting::LngWrite.name, "Hostile");
    }

    // Every label and tooltip of window shows its text as it stands; at least one holds text.
    static void checkShownAsTheyStand(QWidget& window, const QString& text)
    {
        // Counts the places where the text was found. Without it the check would pass on a window
        // that never took the language file's texts.
        int holding = 0;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            QCOMPARE(test::ShownText(*label), label->text());
            holding += label->text().contains(text);
        }
        // A tooltip has no plain text format of its own, so the text may be stored escaped; both
        // forms are looked for. What is shown may go on after the text, for example with a
        // shortcut, hence startsWith.
        for (QWidget* widget : window.findChildren<QWidget*>())
            if (widget->toolTip().contains(text.toHtmlEscaped()) || widget->toolTip().contains(text)) {
                QVERIFY2(test::ShownText(widget->toolTip()).startsWith(text), qPrintable(widget->objectName()));
                ++holding;
            }
        // Actions show their tooltips on toolbar buttons and in menus that show tooltips.
        const auto tipShown = [](QAction* action) {
            for (QObject* shower : action->associatedObjects())
                if (qobject_cast<QToolButton*>(shower)
                    || (qobject_cast<QMenu*>(shower) && qobject_cast<QMenu*>(shower)->toolTipsVisible()))
                    return true;
            return false;
        };
        // Tooltips of actions that no button or menu shows are left out, since nobody gets to see
        // them.
        for (QAction* action : window.findChildren<QAction*>())
            if (tipShown(action) && (action->toolTip().contains(text.toHtmlEscaped()) || action->toolTip().contains(text))) {
                QVERIFY2(test::ShownText(action->toolTip()).startsWith(text), qPrintable(action->objectName()));
                ++holding;
            }
        QVERIFY2(holding > 0, qPrintable(window.objectName()));
    }

private slots:
    void init()
    {
        registry.clear();
        // Takes away the language file of an earlier test, as clearing the registry takes away the
        // setting that names it.
        std::filesystem::remove_all(folder() + "lng");
    }

    // Qt Test runs the function of the same name without "_data" once for each row added here.
    void aToolsTitleInItsFailureShowsAsItStands_data()
    {
        QTest::addColumn<QString>("title");
        for (const QString& hostile : test::HostileTexts())
            QTest::newRow(qPrintable(hostile)) << hostile;
    }

    void aToolsTitleInItsFailureShowsAsItStands()
    {
        QFETCH(QString, title);
        const std::string key = SettingsStore::keyPath("Tools\\0");
        registry.createKey(RegRoot::CurrentUser, key);
        registry.writeText(RegRoot::CurrentUser, key, "T_Name", fromQ(title));
        registry.writeText(RegRoot::CurrentUser, key, "T_Path", folder() + "no such tool");
        auto w = start();
        QString shown;
        // Set up before the trigger, which does not return until the message box is closed.
        whenMessageBox(shown);
        child<QAction>(*w, "mTool0")->trigger();
        QCOMPARE(shown, "The tool \"" + title + "\" could not be started: No such file or directory.");
    }

    // The searched text, and a language's message text around it.
    void aTextNotFoundShowsAsItStands_data()
    {
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("message");
        for (const QString& hostile : test::HostileTexts())
            QTest::newRow(qPrintable(hostile)) << hostile << QString();
        // An empty message in the rows above means the program's own wording; this row takes the
        // wording from a language file and keeps the searched text harmless.
        QTest::newRow("language's message") << "ax" << test::HostileTexts()[1];
    }

    void aTextNotFoundShowsAsItStands()
    {
        QFETCH(QString, searched);
        QFETCH(QString, message);
        if (!message.isEmpty())
            useLanguage(message);
        auto w = start();
        QString shown;
        // Two windows, one above the other: the wait for the message box is set up inside the Find
        // dialog's action and before the click, because the click opens the box and blocks.
        whenModal([&](QWidget* find) {
            child<QComboBox>(*find, "FindText")->setEditText(searched);
            whenMessageBox(shown);
            child<QPushButton>(*find, "Button1")->click();
        });
        child<QAction>(*w, "mFind")->trigger();
        // languageOf() keeps the "%s" of the English message behind the new wording, so the
        // searched text "ax" appears after it and a blank.
        QCOMPARE(shown, message.isEmpty() ? "String \"" + searched + "\" not found." : message + " " + searched);
    }

    // Captions, hints, status words and titles from the language file, in the main window
    // and in dialogs.
    void aLanguageFileShowsAsItStands()
    {
        // Three things Qt might act on: an image whose path would be read, a tag that would vanish
        // into bold type, and "[*]", which a window title takes as the place of its "modified"
        // mark.
        const QString text = "<img src=\"/dev/zero\"> <b>x</b> [*]";
        useLanguage(text);
        auto w = start();
        checkShownAsTheyStand(*w, text);
        QVERIFY(w->statusText(0).startsWith(text));
        QCOMPARE(test::ShownText(*w->statusPanel(0)), w->statusText(0));

        // The pointer over a toolbar button.
        auto* bar = w->findChild<QToolBar*>();
        QVERIFY(bar);
        auto* save = qobject_cast<QToolButton*>(bar->widgetForAction(child<QAction>(*w, "tbSave")));
        QVERIFY(save);
        const QPoint at = save->rect().center();
        // Sent straight to the button, so the test need not wait for the time a resting pointer
        // takes to bring up a tooltip.
        QHelpEvent hover(QEvent::ToolTip, at, save->mapToGlobal(at));
        QApplication::sendEvent(save, &hover);
        QCOMPARE(test::ShownToolTip(), text + " (Ctrl+S)");
        // Hidden, so that the next check cannot read this tooltip by mistake.
        QToolTip::hideText();
        // The top line's hint while the scroll box is dragged.
        w->editor()->replaceDocument(std::string(500, '\n'));
        // The signal is emitted by hand, as a drag would do. The position counts from 0 and the
        // hint from 1, so 41 shows as 42.
        emit w->editor()->verticalScrollBar()->sliderMoved(41);
        QTRY_COMPARE(test::ShownToolTip(), text + " 42");
        QToolTip::hideText();

        // The dialogs below are built with the main window's services, so they get their captions
        // from the same language file. They are never run: filling in the captions is enough for
        // the checks.
        const DialogServices services = w->dialogServices();
        TfrmFind find(services);
        SlotTable slotTable;
        TfrmSlots slotDialog(slotTable, EditMode::Append, 0, prompter, services);
        ToolTable tools;
        TfrmTools toolDialog(tools, EditMode::Append, 0, prompter, services);
        OptionsInput input = test::OptionsInputFor(slotTable, OptionsPage::Path, prompter);
        input.services = services;
        // The options refer to this table by pointer, so it is declared before the dialog and
        // outlives it.
        input.tools = &tools;
        TfrmOptions options(std::move(input));
        // The type is spelled out because the four addresses are of different classes and none
        // could be deduced.
        for (QWidget* dialog : std::initializer_list<QWidget*>{&find, &slotDialog, &toolDialog, &options}) {
            services.applyCaptions(*dialog);
            checkShownAsTheyStand(*dialog, text);
            // The whole title has to match, "[*]" included, which Qt would drop from a title that
            // passes it on unescaped.
            QCOMPARE(test::ShownTitle(*dialog), text);
        }
    }

    void theMainWindowsTitleShowsTheFileNameAsItStands()
    {
        // No "/" in a name: "<b>" alone.
        const std::string file = folder() + "a[*] <b>x.asm";
        std::ofstream(file) << "nop\n";
        // The name goes in as a command line argument, so the window opens the file while it
        // starts.
        auto w = start({file});
        // Only the beginning is compared, as the title may go on after the file name.
        QVERIFY2(test::ShownTitle(*w).startsWith(toQ(file)), qPrintable(test::ShownTitle(*w)));
    }

    void theHelpWindowsTitleShowsAsItStands()
    {
        QtHelpWindow window;
        MessageTexts texts;
        texts.helpTitle = "Help [*] <b>x</b>";
        texts.helpBack = "<img src=\"/dev/zero\">";
        window.setCaptions(texts);
        QCOMPARE(test::ShownTitle(window), QString("Help [*] <b>x</b>"));
        // The button's tooltip is its caption.
        QCOMPARE(test::ShownText(child<QAction>(window, "helpBack")->toolTip()), toQ(texts.helpBack));
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_PlainText.moc"
