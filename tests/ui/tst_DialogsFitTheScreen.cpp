// Every dialog fits the screen it opens on: on a screen of 1280 x 800 pixels at twice the
// scale (640 x 400 for the windows), in Russian, whose captions are the longest, the dialogs
// are no larger than the screen's free area, OK and Cancel stay on it, and what does not fit
// scrolls into view.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "localisation/MessageTexts.h"
#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "platform/qt/QtPrompter.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/WhenModalOpen.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using namespace vt;
using vt::test::child;

namespace {

// Measured in the scaled units that widget geometry uses, without the parts of the screen the
// desktop keeps for itself.
QRect ScreenArea(const QWidget& window) { return window.screen()->availableGeometry(); }

// The widget without its window frame, in screen coordinates, so that it can be compared with the
// screen and with a viewport.
QRect GlobalRect(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

// The nearest scroll area around the widget, or null. The search begins at the parent, so a scroll
// area is never its own answer.
QScrollArea* ScrollAreaOf(QWidget& widget)
{
    for (QWidget* p = widget.parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            return area;
    return nullptr;
}

// The dialog lies on the screen, and every control that shows can be seen there: at once, or
// once its scroll area has brought it into view.
void CheckFits(QDialog& dialog)
{
    const QRect area = ScreenArea(dialog);
    // The frame counts too: a title bar beyond the edge is a failure. A failed check leaves only
    // this function, and the caller goes on.
    QVERIFY2(area.contains(dialog.frameGeometry()),
             qPrintable(QString("%1: %2,%3 %4x%5 on %6x%7").arg(dialog.objectName()).arg(dialog.frameGeometry().x())
                            .arg(dialog.frameGeometry().y()).arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height()).arg(area.width()).arg(area.height())));
    QList<QWidget*> controls = dialog.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // Checked are buttons, even those that take no focus, and whatever else can take it; plain
        // labels are passed over. Names starting with "qt_" belong to Qt's inner widgets, and a
        // scroll area is judged by what it holds.
        if (!control->isVisibleTo(&dialog) || !(qobject_cast<QAbstractButton*>(control) || control->focusPolicy() != Qt::NoFocus)
            || control->objectName().startsWith("qt_") || qobject_cast<QScrollArea*>(control))
            continue;
        // Controls on other pages are checked with their page in front.
        auto* tabs = dialog.findChild<QTabWidget*>();
        if (tabs && tabs->isAncestorOf(control) && !tabs->currentWidget()->isAncestorOf(control))
            continue;
        if (QScrollArea* scroll = ScrollAreaOf(*control)) {
            // Only what lies under the area's content widget can be scrolled into view.
            if (scroll->widget() && !scroll->widget()->isAncestorOf(control))
                continue;  // a scroll area of the control's own (a list, an editor)
            // Scrolling moves the control, so both rectangles are read after it. Touching the
            // viewport is enough, since a control larger than the viewport can never be seen
            // whole, but the viewport itself must lie wholly on the screen.
            scroll->ensureWidgetVisible(control, 0, 0);
            const QRect seen = GlobalRect(*scroll->viewport());
            const QRect shown = GlobalRect(*control);
            QVERIFY2(seen.intersects(shown) && area.contains(seen),
                     qPrintable(dialog.objectName() + ": " + control->objectName() + " cannot be scrolled to"));
        } else {
            // Nothing can bring this control into view, so all of it has to be on the screen.
            QVERIFY2(area.contains(GlobalRect(*control)), qPrintable(dialog.objectName() + ": " + control->objectName()
                                                                      + " is off the screen"));
        }
    }
}

} // namespace

// Each test builds a main window with start() and opens a dialog by key, mouse or menu action. A
// modal dialog keeps that call from returning, so the checks run in callbacks while it is open. A
// failed QVERIFY in a callback leaves the callback only, so flags such as accepted and checked
// start false and are set at its end, for the test itself to look at.
class TestDialogsFitTheScreen : public QObject {
    Q_OBJECT

    test::TempFolder program;
    // These are shared by the windows that start() makes. Each window is a local of its test and
    // goes before they do.
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    // Gives null when the window does not come up, which the tests check first. A prompter passed
    // in is used by reference and has to outlive the window.
    std::unique_ptr<TfrmMain> start(Prompter* boxes = nullptr)
    {
        // The registry serves all tests, so what an earlier one stored is dropped. The language is
        // written before the window is built on this registry.
        registry.clear();
        SettingsStore(registry).WriteSetting(setting::LngWrite.section, setting::LngWrite.name, "Russian");
        auto w = std::make_unique<TfrmMain>(
            desktop.context(registry, boxes ? *boxes : prompter, program.path().string() + "/"));
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

private slots:
    void initTestCase()
    {
        // Without the recursive option, copy takes the files lying directly in each folder and
        // leaves subfolders out.
        std::filesystem::copy(std::string(VELTRANO_SOURCE_DIR) + "/lng", program.path() / "lng");
        std::filesystem::copy(std::string(VELTRANO_SOURCE_DIR) + "/masks", program.path() / "masks");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Shows that the screen set up in main() is in use: 800 pixels at scale 2 are 400. On a
        // larger screen the other tests would pass without proving much. A failure here keeps them
        // from running.
        QVERIFY2(area.height() <= 400, qPrintable(QString("the screen holds %1 x %2").arg(area.width()).arg(area.height())));
    }

    // Ctrl+P in Russian: each page in front in turn, OK clicked on the screen.
    void theOptionsDialogFitsWithEveryPage()
    {
        auto w = start();
        QVERIFY(w);
        bool accepted = false;
        test::WhenModalOpen<QDialog> open([&](QDialog& options) {
            QCOMPARE(options.objectName(), QString("frmOptions"));
            auto* pages = child<QTabWidget>(options, "pcOptions");
            for (int page = 0; page < pages->count(); ++page) {
                // CheckFits skips the controls of pages that are not in front, so it is called
                // once for each page.
                pages->setCurrentIndex(page);
                CheckFits(options);
            }
            auto* ok = child<QPushButton>(options, "btnOK");
            QCOMPARE(ok->text(), QString("&ОК"));  // in Russian
            // Stricter than CheckFits, which accepts a control inside a scroll area that is seen
            // in part: OK and Cancel must be on the screen whole.
            QVERIFY(ScreenArea(options).contains(GlobalRect(*ok)));
            QVERIFY(ScreenArea(options).contains(GlobalRect(*child<QPushButton>(options, "btnCancel"))));
            QTest::mouseClick(ok, Qt::LeftButton);
            // The click is handled before mouseClick returns, so the result already tells whether
            // it reached OK.
            accepted = options.result() == QDialog::Accepted;
        });
        // Returns only once the dialog has closed, so the callback has run by the next line.
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(open.opened());
        QVERIFY(accepted);
    }

    void everyDialogOfTheMainWindowFits_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Find") << "mFind" << "frmFind";
        QTest::newRow("Replace") << "mReplace" << "frmReplace";
        QTest::newRow("Go to Line") << "mGoto" << "frmGoto";
        QTest::newRow("Mask") << "mOpenMask" << "frmMasks";
        QTest::newRow("Code Table") << "mCodeTable" << "frmChar";
        QTest::newRow("Num. systems") << "mNumerationSystems" << "frmCalc";
        QTest::newRow("Scan Codes") << "mScanCodes" << "frmScanCode";
        QTest::newRow("About") << "mAbout" << "frmAbout";
    }

    // The command is the object name of an action, and triggering it takes the place of the menu.
    // The object name is compared first, so that the checks are not spent on another dialog.
    void everyDialogOfTheMainWindowFits()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        auto w = start();
        QVERIFY(w);
        test::WhenModalOpen<QDialog> open([&](QDialog& opened) {
            QCOMPARE(opened.objectName(), dialog);
            CheckFits(opened);
        });
        child<QAction>(*w, qPrintable(command))->trigger();
        QVERIFY(open.opened());
    }

    // The box that says a text was not found, with the text cut so that the box fits, in
    // Russian: "Строка "%s" не найдена.".
    void theNotFoundBoxFitsWithItsCutText_data()
    {
        // The second column is only the beginning of what the box shows. Where it equals the whole
        // searched text, trimmed, the text must appear uncut.
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("shownStart");
        QTest::newRow("one long word") << QString(150, 'W') << QString(10, 'W');
        QTest::newRow("one long Cyrillic word") << QString(100, QChar(0x0428)) << QString(10, QChar(0x0428));
        QTest::newRow("words after a long one") << "mov " + QString(100, 'M') + " ax" << "mov " + QString(10, 'M');
        // 109 characters once trimmed, yet expected whole because lines can break at the spaces,
        // while the 100 letters without a space above are cut.
        QTest::newRow("short words wrap") << QString("mov ax, bx ").repeated(10) << QString("mov ax, bx ").repeated(10).trimmed();
    }

    void theNotFoundBoxFitsWithItsCutText()
    {
        QFETCH(QString, searched);
        QFETCH(QString, shownStart);
        // The real prompter, so that a real message box opens. It is declared before the window
        // and therefore outlives it; the main window can be set only once it exists.
        QtPrompter boxes;
        auto w = start(&boxes);
        QVERIFY(w);
        boxes.setMainWindow(w.get());
        // The inner callback only collects, and the checks come after both dialogs have closed. If
        // no box appears, fits stays false and the test fails.
        QString shown;
        QString size;
        bool fits = false;
        QStringList tooWide;
        test::WhenModalOpen<QDialog> find([&](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QString("frmFind"));
            auto* text = dialog.findChild<QComboBox*>("FindText");
            QVERIFY(text);
            text->setEditText(searched);
            // Queued before Return is pressed, because that key press does not come back while the
            // message box is open. The timer then fires in the box's own event loop, and the
            // locals it refers to are still alive.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                auto* label = child<QLabel>(*box, "qt_msgbox_label");
                shown = label->text();
                size = QString("%1 x %2").arg(box->width()).arg(box->height());
                fits = ScreenArea(*box).contains(box->frameGeometry());
                // The box breaks its lines between words: each word must fit the label.
                for (const QString& word : shown.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                    if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width())
                        tooWide << word;
                // Ends the box's event loop, which lets the key press below return.
                box->accept();
            });
            QTest::keyClick(text, Qt::Key_Return);
        });
        QTest::keyClick(w->editor()->viewport(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(find.opened());
        QVERIFY2(fits, qPrintable(size));
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(' ')));
        QVERIFY2(shown.startsWith("Строка \"" + shownStart) && shown.endsWith("\" не найдена."), qPrintable(shown));
        // Dots before the closing quote must appear exactly when the text was cut: for the 150
        // letters, but not for the short words.
        QCOMPARE(shown.contains("...\""), shownStart != searched.trimmed());
    }

    // "Compiler Properties" and "Tools Properties", opened from their pages.
    void thePropertiesDialogsFit_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Compiler Properties") << 0 << "spAdd" << "frmSlots";
        QTest::newRow("Tools Properties") << 3 << "btnToolAdd" << "frmTools";
    }

    // Two dialogs lie on top of each other here: the menu action opens the options, and a click on
    // the page's add button opens the properties over them.
    void thePropertiesDialogsFit()
    {
        QFETCH(int, page);
        QFETCH(QString, add);
        QFETCH(QString, dialog);
        auto w = start();
        QVERIFY(w);
        bool checked = false;
        test::WhenModalOpen<QDialog> options([&](QDialog& opened) {
            child<QTabWidget>(opened, "pcOptions")->setCurrentIndex(page);
            auto* button = child<QPushButton>(opened, qPrintable(add));
            // Queued before the click below, which does not return while the properties dialog is
            // open.
            QTimer::singleShot(0, [&] {
                auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // The options dialog is modal as well, so it has to be told apart from the one
                // expected on top of it.
                QVERIFY(properties && properties != &opened);
                QCOMPARE(properties->objectName(), dialog);
                CheckFits(*properties);
                // Enter presses OK at once, though the buttons moved below the scrolling part.
                auto* field = properties->findChild<QLineEdit*>();
                QVERIFY(field);
                QTest::keyClick(field, Qt::Key_Return);
                // Read before reject(), which would overwrite the result. If Enter did not close
                // the dialog, reject() does, so that the click can return and the failure is
                // reported.
                checked = properties->result() == QDialog::Accepted;
                if (properties->isVisible())
                    properties->reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
        });
        child<QAction>(*w, "mSettings")->trigger();
        QVERIFY(options.opened());
        QVERIFY(checked);
    }
};

// The order matters: the screen file must be complete and both variables set before QApplication
// is constructed, as Qt reads them then. The temporary folder lives until main() ends.
int main(int argc, char** argv)
{
    // The offscreen screen of 1280 x 800 pixels, before the application starts.
    QTemporaryDir config;
    const QString file = config.filePath("screen.json");
    QFile json(file);
    if (!json.open(QIODevice::WriteOnly))
        return 1;
    json.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 800,
                   "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    // Closing writes out what is still buffered, so Qt finds the whole file.
    json.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestDialogsFitTheScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DialogsFitTheScreen.moc"
