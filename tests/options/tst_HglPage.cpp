// The Hgl page of the Options dialog offscreen, on the built-in schemes in a temporary
// Schemes folder: the selection at opening, the element controls, the style bits, the
// sample's highlighter, Add and Remove, and OK's files through the main window's steps.

#include "options/QtHglPage.h"

#include "document/QtCodeEditor.h"
#include "highlight/BuiltinSchemes.h"
#include "highlight/QtAsmLexer.h"
#include "platform/qt/QtColour.h"
#include "support/OptionsInputFor.h"
#include "support/ScriptedPrompter.h"
#include "support/QtFind.h"
#include "support/ShownText.h"
#include "toolchain/CompilerSchemes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vt;
using vt::test::child;

// The tests share one temporary folder and one prompter, and every page is built anew by open(). A
// test that copies files into the folder or deletes some relies on init() to undo that before the
// next one runs.
class TestHglPage : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Stays empty throughout this class. It is here because OptionsInputFor() wants a table, and
    // the Hgl page's tests don't look at it.
    SlotTable table;
    test::ScriptedPrompter prompter;

    // Ends in a slash because the tests append file names straight to it, as in folder() +
    // "Mine.hgl".
    std::string folder() const { return dir.path().toStdString() + "/Schemes/"; }

    // Loads before showing, so the page first appears with its scheme already chosen, then waits
    // until the window is really exposed. A failure goes to qFatal because QVERIFY returns without
    // a value, which a function with a result can't do.
    std::unique_ptr<QtHglPage> open(const std::string& current = "Default.hgl")
    {
        auto page = std::make_unique<QtHglPage>();
        OptionsInput in = test::OptionsInputFor(table, OptionsPage::Hgl, prompter);
        in.schemesFolder = folder();
        in.highlightScheme = current;
        page->load(in);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            qFatal("page not shown");
        return page;
    }
    // What the sample's highlighter draws.
    static QtAsmLexer* sampleLexer(QtHglPage& page) { return child<QtCodeEditor>(page, "SynSample")->findChild<QtAsmLexer*>(); }
    // Imitates a user's choice. setCurrentIndex() alone doesn't emit activated(), which Qt keeps
    // for choices made by the user, so the signal is emitted by hand. If the name isn't listed,
    // QVERIFY leaves only this helper: the test is marked failed, but its following lines still
    // run.
    static void chooseScheme(QtHglPage& page, const QString& name)
    {
        auto* box = child<QComboBox>(page, "cbHglScheme");
        const int line = box->findText(name);
        QVERIFY(line >= 0);
        box->setCurrentIndex(line);
        emit box->activated(line);
    }
    // The tooltip the pointer resting there shows.
    static QString hoverTip(QWidget& widget, const QPoint& at)
    {
        // A tip left over from an earlier hover would otherwise be read as this one's answer. The
        // second hideText() below clears up for the next call.
        QToolTip::hideText();
        // The event wants the position twice, in the widget's own coordinates and on the screen,
        // so the point passed in must be relative to this very widget.
        QHelpEvent hover(QEvent::ToolTip, at, widget.mapToGlobal(at));
        QApplication::sendEvent(&widget, &hover);
        const QString shown = test::ShownToolTip();
        QToolTip::hideText();
        return shown;
    }
    // Looks the element up in the page's own schemes, not in the controls, so a test sees what a
    // click really wrote. It needs a selected scheme: selectedEntry() is dereferenced unchecked.
    // The position is the row in "lbGroups", for example 4 for Free Space.
    static const HighlightElement& shownElement(QtHglPage& page, int position)
    {
        return page.schemes().entry(*page.selectedEntry()).scheme.elements[std::size_t(position)];
    }

private slots:
    // QtTest calls this before each test function. The folder is removed first so that a scheme
    // copied in by one test, such as "Mine.hgl", doesn't show up in the list of the next.
    void init()
    {
        QDir(QString::fromStdString(folder())).removeRecursively();
        InstallBuiltinSchemes(folder());
    }

    void opensOnTheCurrentSchemeWithItsFirstElement()
    {
        auto page = open("Default.hgl");
        QCOMPARE(child<QComboBox>(*page, "cbHglScheme")->currentText(), QString("Default"));
        QVERIFY(!child<QPushButton>(*page, "btnDel")->isEnabled());
        auto* groups = child<QListWidget>(*page, "lbGroups");
        QCOMPARE(groups->count(), 7);
        QCOMPARE(groups->item(3)->text(), QString("Identificators"));
        QCOMPARE(groups->currentRow(), 0);
        QCOMPARE(child<QComboBox>(*page, "cbText")->currentText(), QString("Green"));
        auto* fon = child<QComboBox>(*page, "cbFon");
        QCOMPARE(fon->currentIndex(), 0);  // "Custom..." carrying the none colour
        QCOMPARE(fon->currentText(), QString("Custom..."));
        // The "Custom..." line at index 0 plus twenty others.
        QCOMPARE(fon->count(), 21);
        for (const char* name : {"cbBold", "cbItalic", "cbUnderline", "cbStrikeOut"})
            QVERIFY2(!child<QCheckBox>(*page, name)->isChecked(), name);
        // Captions are compared letter by letter, so changing one in the page means changing it
        // here as well.
        QCOMPARE(child<QCheckBox>(*page, "cbUnderline")->text(), QString("Underlint"));
    }

    // Row 4 is the Free Space element. Its background is also what the lexer uses as the
    // background of the whole text, so the sample's lexer is asked as well as the two colour
    // boxes.
    void freeSpaceOfClassicIsWhiteOnNavyAndTheSampleDrawsIt()
    {
        auto page = open();
        chooseScheme(*page, "Classic");
        child<QListWidget>(*page, "lbGroups")->setCurrentRow(4);
        QCOMPARE(child<QComboBox>(*page, "cbFon")->currentText(), QString("Navy"));
        QCOMPARE(child<QComboBox>(*page, "cbText")->currentText(), QString("White"));
        QCOMPARE(sampleLexer(*page)->textBackground(), toQColor(colours::clNavy));
        // Classic can be removed although it is installed with the built-in schemes. The button is
        // off for Default.
        QVERIFY(!child<QPushButton>(*page, "btnDel")->isEnabled());
    }

    // Bold is bit 1 and italic is bit 2. Classic's first element starts at 2: clicking bold gives
    // 2 + 1 = 3, and clicking italic then takes 2 away and leaves 1. A handler that replaced the
    // whole style would already give 1 at the first step.
    void styleBoxesSetAndClearTheirBitsOnly()
    {
        auto page = open();
        chooseScheme(*page, "Classic");
        QCOMPARE(shownElement(*page, 0).style, 2);
        child<QCheckBox>(*page, "cbBold")->click();
        QCOMPARE(shownElement(*page, 0).style, 3);
        child<QCheckBox>(*page, "cbItalic")->click();
        QCOMPARE(shownElement(*page, 0).style, 1);
        // Choosing another scheme returns to "Comments".
        child<QListWidget>(*page, "lbGroups")->setCurrentRow(5);
        chooseScheme(*page, "Contrast");
        QCOMPARE(child<QListWidget>(*page, "lbGroups")->currentRow(), 0);
    }

    void strikeOutIsDrawnInTheTextColourAndStrayColoursAreTheEditors()
    {
        auto page = open();
        chooseScheme(*page, "Contrast");
        QtAsmLexer* lexer = sampleLexer(*page);
        long comment = 0;  // in ";It Is Comment", the sample's only comment
        // Walks the styled text to the first comment character. The limit of 400 turns a sample
        // without a comment into a failed check rather than an endless loop.
        while (comment < 400 && lexer->styleAt(comment) != int(TokenKind::Comment))
            ++comment;
        QVERIFY(comment < 400);
        QVERIFY(!lexer->struckOutAt(comment));
        child<QCheckBox>(*page, "cbStrikeOut")->click();
        const QColor text = toQColor(shownElement(*page, 0).foreground);
        // Guards the comparison that follows: if the text colour were black, a line struck out in
        // plain black would pass too.
        QVERIFY(text != QColor(Qt::black));
        // Retries while events are processed, since the restyling need not be finished when
        // click() returns.
        QTRY_COMPARE(lexer->struckOutColourAt(comment), text);

        // A colour outside 0 to 0xFFFFFF in a file is the editor's own, as the none colour is.
        auto* sample = child<QtCodeEditor>(*page, "SynSample");
        // A copy, changed and handed back to the sample directly, because the page's own controls
        // are not the subject here.
        HighlightScheme stray = sample->highlightScheme();
        stray[TokenKind::Comment].foreground = Colour(-1);
        // The low 24 bits of -16777216 are all zero, so code that merely masked the value would
        // paint black paper instead of the editor's own. In the same way -1 above would mask to
        // white.
        stray[TokenKind::Comment].background = Colour(-16777216);
        sample->setHighlightScheme(stray);
        QCOMPARE(lexer->color(int(TokenKind::Comment)), lexer->defaultColor());
        QCOMPARE(lexer->paper(int(TokenKind::Comment)), lexer->textBackground());
        QTRY_COMPARE(lexer->struckOutColourAt(comment), lexer->defaultColor());
    }

    // The sample's highlighter stays attached from one scheme to the next, as the editor's
    // does: taken off and put back, it used to draw taller lines than a first scheme.
    void aChosenSchemeDrawsTheSampleAsOpeningOnItDoes()
    {
        // The short wait lets pending layout and painting run, so that both pictures are taken of
        // a settled editor.
        const auto sample = [](QtHglPage& page) {
            QTest::qWait(20);
            return child<QtCodeEditor>(page, "SynSample")->grab().toImage();
        };
        auto onClassic = open("Classic.hgl");
        const QImage opened = sample(*onClassic);
        // The first page is gone before the second opens, so the two are grabbed under the same
        // conditions. The whole images are compared, which makes even a line one pixel taller
        // count.
        onClassic.reset();
        auto page = open("Default.hgl");
        chooseScheme(*page, "Classic");
        QCOMPARE(sample(*page), opened);
    }

    void aPickedColourRepaintsTheSampleAndCustomAsksTheChooser()
    {
        auto page = open();
        chooseScheme(*page, "Default");
        child<QListWidget>(*page, "lbGroups")->setCurrentRow(4);  // Free Space
        auto* fon = child<QComboBox>(*page, "cbFon");
        const int yellow = fon->findText("Yellow");
        fon->setCurrentIndex(yellow);
        emit fon->activated(yellow);
        QCOMPARE(shownElement(*page, 4).background, colours::clYellow);
        QCOMPARE(sampleLexer(*page)->textBackground(), toQColor(colours::clYellow));

        // The chooser below captures this by reference, so the test changes the next answer by
        // assigning to it. An empty optional stands for a cancelled chooser.
        std::optional<Colour> answer = Colour(0x102030);
        Colour startedFrom = 0;
        page->setColourChooser([&](Colour start) {
            startedFrom = start;
            return answer;
        });
        fon->setCurrentIndex(0);
        emit fon->activated(0);
        // The chooser starts from the colour that the "Custom..." line carries, here none, and not
        // from the yellow the element had just been given.
        QCOMPARE(startedFrom, colours::clNone);
        QCOMPARE(shownElement(*page, 4).background, Colour(0x102030));
        // Cancelled: nothing changes and the line before stays selected.
        answer.reset();
        // Lime is chosen first so that there is a line other than 0 to go back to when the chooser
        // is cancelled.
        const int lime = fon->findText("Lime");
        fon->setCurrentIndex(lime);
        emit fon->activated(lime);
        fon->setCurrentIndex(0);
        emit fon->activated(0);
        QCOMPARE(shownElement(*page, 4).background, colours::clLime);
        QCOMPARE(fon->currentIndex(), lime);
    }

    void addAppendsAWithDefaultsSchemeAndSelectsTheFirstLine()
    {
        auto page = open();
        std::optional<std::string> name = "Mine";
        // Captured by reference like the chooser's answer: the assignments further down decide
        // what the next click on "btnNew" gets.
        page->setNameAsker([&] { return name; });
        child<QPushButton>(*page, "btnNew")->click();
        auto* box = child<QComboBox>(*page, "cbHglScheme");
        QCOMPARE(box->itemText(box->count() - 1), QString("Mine"));
        // The new scheme is the last line, yet the box goes to its first one, so the new entry is
        // read from the back of entries() and not through selectedEntry().
        QCOMPARE(box->currentIndex(), 0);
        const SchemeEntry& mine = page->schemes().entries().back();
        QCOMPARE(mine.scheme.elements[0].style, int(kItalic));
        QCOMPARE(mine.scheme.elements[0].foreground, colours::clNone);
        // An empty answer or a cancelled box adds nothing.
        const int lines = box->count();
        name = "";
        child<QPushButton>(*page, "btnNew")->click();
        name.reset();
        child<QPushButton>(*page, "btnNew")->click();
        QCOMPARE(box->count(), lines);
    }

    void removeTakesOnlyAUserSchemeAndOkDeletesItsFileCancelKeepsIt()
    {
        // A copy under a new name serves as the user's scheme: a valid file that isn't one of the
        // installed names.
        QFile(QString::fromStdString(folder() + "Default.hgl")).copy(QString::fromStdString(folder() + "Mine.hgl"));
        {
            // The block ends the page's life without apply(), which is what Cancel amounts to. The
            // removal lives only in the page's copy of the schemes until then.
            auto page = open("Mine.hgl");
            QVERIFY(child<QPushButton>(*page, "btnDel")->isEnabled());
            child<QPushButton>(*page, "btnDel")->click();
            QCOMPARE(child<QComboBox>(*page, "cbHglScheme")->findText("Mine"), -1);
            QCOMPARE(child<QComboBox>(*page, "cbHglScheme")->currentIndex(), 0);
            // Cancel: the page goes, the file stays.
        }
        QVERIFY(QFile::exists(QString::fromStdString(folder() + "Mine.hgl")));
        auto page = open("Mine.hgl");
        child<QPushButton>(*page, "btnDel")->click();
        OptionsChoices choices;
        page->apply(choices);
        QVERIFY(choices.hgl.schemes);
        // It is save() that deletes the file, not the click on "btnDel" and not apply(), which
        // only hands over the changed schemes.
        choices.hgl.schemes->save(folder());
        QVERIFY(!QFile::exists(QString::fromStdString(folder() + "Mine.hgl")));
        QVERIFY(QFile::exists(QString::fromStdString(folder() + "Default.hgl")));
    }

    // A name longer than the list is wide: the list and each of its lines show it whole in
    // a tooltip, as it stands.
    void aLongSchemeNameIsShownWholeInTooltips()
    {
        // The tags would vanish if the tooltip took the name as rich text. The name has 11 + 180 =
        // 191 characters, 195 with its extension, which still fits the usual limit of 255 for a
        // file name.
        const QString name = "<b>Mine<b> " + QString(180, 'w');
        QVERIFY(QFile::copy(QString::fromStdString(folder()) + "Default.hgl",
                            QString::fromStdString(folder()) + name + ".hgl"));
        auto page = open(name.toStdString() + ".hgl");
        auto* box = child<QComboBox>(*page, "cbHglScheme");
        QCOMPARE(box->currentText(), name);
        // Makes sure the name really is cut off in the box. Without that the test would say
        // nothing about long names.
        QVERIFY(box->fontMetrics().horizontalAdvance(name) > box->width());
        QCOMPARE(hoverTip(*box, box->rect().center()), name);

        box->showPopup();
        QAbstractItemView* lines = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(lines->window()));
        // The popup's lines are painted on the view's viewport, and visualRect() answers in its
        // coordinates, so the hover is sent there and not to the view.
        const QRect line = lines->visualRect(lines->model()->index(box->currentIndex(), 0));
        QCOMPARE(hoverTip(*lines->viewport(), line.center()), name);
        const int builtIn = box->findText("Classic");
        QCOMPARE(hoverTip(*lines->viewport(), lines->visualRect(lines->model()->index(builtIn, 0)).center()),
                 QString("Classic"));
        box->hidePopup();

        chooseScheme(*page, "Classic");
        QCOMPARE(hoverTip(*box, box->rect().center()), QString("Classic"));
    }

    void withoutSchemesNothingIsSelectedAndTheButtonsDoNothing()
    {
        // Undoes what init() has just installed, so the page loads from a folder that doesn't
        // exist.
        QDir(QString::fromStdString(folder())).removeRecursively();
        auto page = open("Default.hgl");
        QCOMPARE(child<QComboBox>(*page, "cbHglScheme")->count(), 0);
        // With no entry selected, shownElement() must not be used here. The clicks that follow
        // check that the page's own handlers cope with the same state.
        QVERIFY(!page->selectedEntry());
        child<QCheckBox>(*page, "cbBold")->click();  // no scheme: nothing to write to
        child<QPushButton>(*page, "btnDel")->click();
        QVERIFY(page->schemes().entries().empty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHglPage)
#include "tst_HglPage.moc"
