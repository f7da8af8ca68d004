// The shipped languages applied to the real windows: the main window at start and when
// the user picks another language, and every dialog when it is shown.
#include "app/QtDesktop.h"
#include "app/TfrmAbout.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "document/TfrmFind.h"
#include "document/TfrmMasks.h"
#include "document/TfrmReplace.h"
#include "localisation/LanguageKeys.h"
#include "localisation/QtLanguage.h"
#include "platform/MemoryRegistry.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmAssociation.h"
#include "support/OptionsInputFor.h"
#include "support/RecordingAssociation.h"
#include "support/ScriptedPrompter.h"
#include "toolchain/TfrmPresets.h"
#include "toolchain/TfrmSlots.h"
#include "tools/TfrmTools.h"
#include "utilities/TfrmCalc.h"
#include "utilities/TfrmScanCode.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace vt;
using vt::test::ScriptedPrompter;

namespace {

// A menu item's caption as the menu shows it: "&&" is one "&", a lone "&" marks the access key.
QString shownCaption(const QString& caption)
{
    // Example: "a&&&b" gives "a&b". The first two "&" add one and the index jumps past both; the
    // third stands before "b" and is dropped.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&')
            shown += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == '&')
            shown += caption[++i];
    }
    return shown;
}

// A program folder whose lng/ holds files of these names, each naming itself in mFile (a name
// that is no UTF-8 reads as code page 1251).
std::string languageFolder(const QTemporaryDir& dir, const std::vector<std::string>& names)
{
    const std::string folder = dir.path().toStdString() + "/";
    std::filesystem::create_directories(folder + "lng");
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before a window reads the folder. The name goes in as raw bytes, and "&" is not doubled.
    for (const std::string& name : names)
        std::ofstream(folder + "lng/" + name + ".lng") << "[frmMain]\nmFile=" << name << "\n";
    return folder;
}

// Finds a child by its object name and reads its caption in the way its class keeps it, so that
// checks can name tabs, buttons, labels, groups, menus, actions and docks alike.
QString caption(QWidget& window, const char* name)
{
    QObject* object = window.findChild<QObject*>(name);
    // A tab's caption belongs to the QTabWidget, not to the page. Qt puts the pages into an inner
    // stacked widget, so the tab widget is the page's grandparent. Widgets placed elsewhere fall
    // through to the checks below.
    if (auto* page = qobject_cast<QWidget*>(object); page && page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
            return tabs->tabText(tabs->indexOf(page));
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* dock = qobject_cast<QDockWidget*>(object))
        return dock->windowTitle();
    // Also reached when there is no such child, as qobject_cast of null gives null. The marker
    // equals no real caption, so the comparison fails and shows the name.
    return "<no " + QString(name) + ">";
}

// Gives a marker instead of an empty text for a missing key, so that a missing key cannot match an
// empty caption.
std::string lookup(const LanguageFile& file, const char* section, const std::string& key)
{
    return file.find(section, key).value_or("<missing " + key + ">");
}

} // namespace

// Builds real windows over an in-memory registry and a scripted prompter and compares their
// captions with the language files. The fields are shared by all the tests and outlive the
// windows, which are local to each test; start() clears the registry so that no choice of language
// passes from one test to the next. checkDialog() compares with the Russian file, so the services
// given to it must carry Russian.
class TestLanguage : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    MemoryRegistry registry;
    ScriptedPrompter prompter;
    QtDesktop desktop;
    // Empty until initTestCase() has loaded it; before that each lookup would give the marker for
    // a missing key.
    LanguageFile russian;
    LanguageFile english;

    std::string folder() const { return dir.path().toStdString() + "/"; }

    // Makes a main window as a fresh start of the program would. An empty language leaves the
    // setting unwritten, and an empty program folder stands for the one with the copied shipped
    // files.
    std::unique_ptr<TfrmMain> start(const std::string& language, const std::string& programFolder = {})
    {
        // Must come before the setting is written, or it would wipe the language just chosen.
        registry.clear();
        if (!language.empty())
            SettingsStore(registry).WriteSetting(setting::LngWrite.section, setting::LngWrite.name, language);
        return std::make_unique<TfrmMain>(
            desktop.context(registry, prompter, programFolder.empty() ? folder() : programFolder, {}));
    }

    // Every caption-bearing control with a name is reached by its window's keys, and each
    // key's control shows the language's text.
    void checkDialog(QWidget& dialog, const DialogServices& services)
    {
        // The dialog's object name doubles as the name of its section in the language file.
        const std::string section = fromQ(dialog.objectName());
        const WindowKeys* keys = DialogKeysOf(section);
        // A failed check leaves this helper, not the test that called it, so the remaining dialogs
        // are still examined.
        QVERIFY2(keys, section.c_str());
        // The dialogs are not shown here, so their captions are put in by hand before they are
        // read.
        services.applyCaptions(dialog);
        std::set<QString> targets;
        for (const CaptionKey& key : keys->keys) {
            const QString target = QString::fromLatin1(key.target);
            // Recorded before the kinds are told apart, so that the second loop also accepts
            // targets whose text is not compared.
            targets.insert(target);
            // An empty target means the window title. For a target with ".Hint" only the control
            // is looked up, with the five characters of the suffix cut off. Targets with "#", and
            // rbDec of frmChar, are recorded without a comparison.
            if (target.isEmpty())
                QCOMPARE(fromQ(dialog.windowTitle()), lookup(russian, keys->section, key.key));
            else if (!target.contains('#') && !target.endsWith(".Hint") && !(section == "frmChar" && target == "rbDec"))
                QVERIFY2(fromQ(caption(dialog, key.target)) == lookup(russian, keys->section, key.key),
                         qPrintable(QString::fromStdString(section) + " " + key.key + ": " + caption(dialog, key.target)));
            else if (target.endsWith(".Hint"))
                QVERIFY2(dialog.findChild<QObject*>(target.chopped(5)), key.target);
        }
        // Controls that show values, not captions, and the OK buttons that keep "OK".
        static const std::set<QString> values = {"lblVersion", "lblMaker", "lblWeb", "lblSupport", "btnOK",
                                                 "Button1", "btnOk", "OKButton", "Image1", "labSymb", "labCode",
                                                 "pnlSample", "btnAddKeyWord", "btnDelKeyWord", "btnSetDefault",
                                                 "btnAsm", "btnLink", "btnDebuger", "btnPath", "rbBin", "rbOct",
                                                 "rbHex", "Question"};
        // The opposite direction: goes from the controls to the keys, so a caption added to a
        // dialog without a key is noticed.
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            const bool captioned = (qobject_cast<QAbstractButton*>(child) && !qobject_cast<QAbstractButton*>(child)->text().isEmpty())
                                   || (qobject_cast<QLabel*>(child) && !qobject_cast<QLabel*>(child)->text().isEmpty())
                                   || (qobject_cast<QGroupBox*>(child) && !qobject_cast<QGroupBox*>(child)->title().isEmpty());
            const QString name = child->objectName();
            // Passes over widgets without text or name, the inner ones that Qt names with "qt_",
            // and those listed above.
            if (!captioned || name.isEmpty() || name.startsWith("qt_") || values.count(name))
                continue;
            QVERIFY2(targets.count(name), qPrintable(QString::fromStdString(section) + ": no key reaches " + name));
        }
    }

public:
    // QTEST_MAIN creates the QApplication before this object, so the style can be set here, before
    // the first window is made.
    TestLanguage() { SetApplicationStyle(); }

private slots:
    void initTestCase()
    {
        // Runs once before the other tests. The copy makes the temporary folder look like a
        // program folder and keeps the tests away from the source tree.
        std::filesystem::copy(std::string(VELTRANO_SOURCE_DIR) + "/lng", folder() + "lng");
        russian = LanguageFile::load(folder() + "lng/Russian.lng");
        english = LanguageFile::load(folder() + "lng/English.lng");
    }

    void russianAtStartThenEnglishPicked()
    {
        auto w = start("Russian");
        QCOMPARE(w->findChild<QMenu*>("mFile")->title(), QString("&Файл"));
        QCOMPARE(w->findChild<QAction*>("mSaveAs")->text(), QString("Сохранить &как..."));
        QCOMPARE(w->findChild<QMenu*>("mLng")->title(), QString("&Язык"));
        QCOMPARE(w->findChild<QAction*>("mpUndo")->text(), QString("&Отменить"));
        QCOMPARE(w->findChild<QAction*>("mlogClear")->text(), QString("&Очистить список сообщений"));
        // The shortcut in brackets is not part of the translated hint; it stays the same when
        // English is picked below.
        QCOMPARE(w->findChild<QAction*>("tbSave")->toolTip(), QString("Сохранить (Ctrl+S)"));
        QCOMPARE(w->findChild<QDockWidget*>("TBlbLog")->windowTitle(), QString("Сообщения"));
        // This item is visible under Russian, whose file has its encoding switched on, and hidden
        // under English, whose file has it off.
        QVERIFY(w->findChild<QAction*>("mEnterWin")->isVisible());
        QCOMPARE(w->findChild<QAction*>("mpGoto3")->text(), QString("Закладка 3"));
        QVERIFY(w->statusText(0).startsWith("Стб: "));

        QMenu* languages = w->findChild<QMenu*>("mLng");
        QAction* englishItem = nullptr;
        QStringList checked;
        // Collects all checked items, not just the first, so that the comparison below also proves
        // that no second one is checked.
        for (QAction* item : languages->actions()) {
            if (item->isChecked())
                checked << item->text();
            if (item->text() == "English")
                englishItem = item;
        }
        QCOMPARE(checked, QStringList{"Russian"});
        QVERIFY(englishItem);
        // Does what a click on the item does, so the change runs through the window's own handler.
        englishItem->trigger();
        QCOMPARE(w->findChild<QMenu*>("mFile")->title(), QString("&File"));
        QCOMPARE(w->findChild<QDockWidget*>("TBlbLog")->windowTitle(), QString("Messages"));
        QCOMPARE(w->findChild<QAction*>("tbSave")->toolTip(), QString("Save (Ctrl+S)"));
        QVERIFY(!w->findChild<QAction*>("mEnterWin")->isVisible());
        QVERIFY(w->statusText(0).startsWith("Row: "));
        QVERIFY(englishItem->isChecked());
        QCOMPARE(w->language().lookup("frmMain", "mFile", ""), std::string("&File"));

        // The Find dialog, made at the first show and kept, takes the language at its next show.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // actions() returns its list by value, so the loop keeps its own copy whatever the trigger
        // does to the menu.
        for (QAction* item : languages->actions())
            if (item->text() == "Russian")
                item->trigger();
        auto* find = w->findChild<TfrmFind*>();
        QVERIFY(find);
        // The captions are checked after the show, because that is when the kept dialog takes the
        // new language.
        find->show();
        QCOMPARE(find->windowTitle(), QString("Поиск"));
        QCOMPARE(caption(*find, "Scope1"), QString("В&ыделенный текст"));
        find->hide();
    }

    // Names as the folder has them: "&" is shown as it is, a name that is no UTF-8 applies.
    void theLanguageMenuShowsAndAppliesEveryFileByItsName()
    {
        QTemporaryDir program;
        // C0 cannot occur in UTF-8, so both the file name and the text inside the file are forced
        // through code page 1251.
        const std::string cp1251 = "\xC0\xE1";  // "Аб" in code page 1251
        auto w = start("", languageFolder(program, {"amp&&x", cp1251}));
        QMenu* languages = w->findChild<QMenu*>("mLng");
        QAction* amp = nullptr;
        QAction* other = nullptr;
        for (QAction* item : languages->actions()) {
            // No item may have an access key, so each "&" of a file name has to be doubled. The
            // item for "amp&&x" therefore carries four of them, and shownCaption() turns them back
            // into two.
            QVERIFY2(QKeySequence::mnemonic(item->text()).isEmpty(), qPrintable(item->text()));
            (shownCaption(item->text()) == "amp&&x" ? amp : other) = item;
        }
        QVERIFY(amp && other);
        amp->trigger();
        // The title is the file's text as it stands, two "&" included: doubling is for file names
        // in the language menu, while a translation may use "&" for its access key.
        QCOMPARE(w->findChild<QMenu*>("mFile")->title(), QString("amp&&x"));
        QVERIFY(amp->isChecked());
        other->trigger();
        QCOMPARE(w->findChild<QMenu*>("mFile")->title(), QString("Аб"));
        QVERIFY(other->isChecked() && !amp->isChecked());
        // Files without the toolbar's hints keep them, with the key once.
        QCOMPARE(w->findChild<QAction*>("tbBuild")->toolTip(), QString("Compile (F9)"));
        QCOMPARE(w->findChild<QToolButton*>("tbOpen")->toolTip(), QString("Open (Ctrl+O)"));
    }

    // Every one of 3000 languages can be reached: the menu fits the screen and scrolls.
    void aLongLanguageMenuScrolls()
    {
        QTemporaryDir program;
        std::vector<std::string> names;
        for (int i = 0; i < 3000; ++i)
            names.push_back("L" + std::to_string(i));
        auto w = start("", languageFolder(program, names));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QMenu* languages = w->findChild<QMenu*>("mLng");
        // The menu has exactly one item for each file.
        QCOMPARE(languages->actions().size(), 3000);
        const QRect screen = w->screen()->availableGeometry();
        // popup() returns at once, where exec() would wait for a choice and never let the test
        // send its keys.
        languages->popup(screen.topLeft());
        QVERIFY(QTest::qWaitForWindowExposed(languages));
        QVERIFY2(languages->width() <= screen.width() && languages->height() <= screen.height(),
                 qPrintable(QString("%1 x %2").arg(languages->width()).arg(languages->height())));
        QAction* last = languages->actions().constLast();
        QTest::keyClick(languages, Qt::Key_End);
        QCOMPARE(languages->activeAction(), last);
        // Being active is not enough: a menu that cut off its long tail would have the last item
        // outside its own area.
        QVERIFY(languages->rect().contains(languages->actionGeometry(last)));
        QTest::keyClick(languages, Qt::Key_Return);
        // Each file has its own name as the text of mFile, so the title proves that the item
        // chosen by keyboard was applied. These names have no "&", so the item's text needs no
        // conversion.
        QCOMPARE(w->findChild<QMenu*>("mFile")->title(), last->text());
    }

    void aMissingLanguageFileLeavesTheBuiltInTexts()
    {
        // The setting names a language that has no file in the folder; the window must start all
        // the same.
        auto w = start("Klingon");
        QCOMPARE(w->findChild<QMenu*>("mFile")->title(), QString("&File"));
        QVERIFY(!w->findChild<QAction*>("mEnterWin")->isVisible());
        QVERIFY(w->statusText(0).startsWith("Row: "));
    }

    // Every menu entry the main window looks up has its key in both shipped files.
    void everyMenuKeyIsShipped()
    {
        auto w = start("Russian");
        std::vector<QAction*> entries;
        // Takes the menu bar's own entries and the items directly under them; submenus are not
        // entered.
        for (QAction* top : w->menuBar()->actions()) {
            entries.push_back(top);
            for (QAction* item : top->menu()->actions())
                entries.push_back(item);
        }
        for (const char* popup : {"pmCode", "pmLog"})
            for (QAction* item : w->findChild<QMenu*>(popup)->actions())
                entries.push_back(item);
        // Added by hand, as the loops above go one level deep.
        entries.push_back(w->findChild<QAction*>("mTStandart"));
        int checkedKeys = 0;
        for (QAction* entry : entries) {
            // An entry that opens a submenu has its name and title on the QMenu, while a plain
            // item has them on the QAction. The comparison below makes the same choice.
            const QString name = entry->menu() ? entry->menu()->objectName() : entry->objectName();
            if (name.isEmpty() || entry->isSeparator())
                continue;
            ++checkedKeys;
            for (const LanguageFile* file : {&russian, &english})
                QVERIFY2(file->find("frmMain", fromQ(name)), qPrintable(name));
            QCOMPARE(fromQ(entry->menu() ? entry->menu()->title() : entry->text()), lookup(russian, "frmMain", fromQ(name)));
        }
        // Without this the test would also pass if the menus were empty or had lost their names,
        // since such entries are skipped.
        QVERIFY(checkedKeys > 60);
    }

    // Every item of the menu bar, of each menu and of the two context menus has one access
    // key, and no two items of one menu share it: in the plain English file as in the Russian.
    void everyMenuItemHasItsOwnAccessKey_data()
    {
        // Each row runs the test below once, with a window of its own started in that language.
        QTest::addColumn<QString>("language");
        QTest::newRow("English (plain)") << "English (plain)";
        QTest::newRow("Russian") << "Russian";
    }
    void everyMenuItemHasItsOwnAccessKey()
    {
        QFETCH(QString, language);
        auto w = start(fromQ(language));
        QCOMPARE(w->findChild<QMenu*>("mLng")->title().isEmpty(), false);
        // The menus whose items the language names, as (menu, its items).
        std::vector<std::pair<QString, QList<QAction*>>> menus;
        // The menu bar counts as a menu of its own, since Alt and a letter choose among its
        // entries.
        menus.emplace_back("menu bar", w->menuBar()->actions());
        for (QAction* top : w->menuBar()->actions())
            menus.emplace_back(top->menu()->objectName(), top->menu()->actions());
        for (const char* name : {"pmCode", "pmLog", "mToolbar"})
            menus.emplace_back(name, w->findChild<QMenu*>(name)->actions());
        int items = 0;
        for (const auto& [menu, actions] : menus) {
            // Starts empty for each menu: the same letter may serve in two menus, as only one of
            // them is open to the keys at a time.
            std::map<QChar, QString> taken;
            for (QAction* item : actions) {
                const QString name = item->menu() ? item->menu()->objectName() : item->objectName();
                if (item->isSeparator() || name.isEmpty())
                    continue;  // the user's tools carry their own titles
                const QString text = item->menu() ? item->menu()->title() : item->text();
                // Two underscores take the place of "&&", so positions stay the same as in the
                // caption. In "a&&b&c" the access key's "&" is found at 4, and text.at(5) is "c".
                const int at = QString(text).replace("&&", "__").indexOf('&');
                QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(menu + ": " + name + " \"" + text + "\" has no access key"));
                // Access keys work without regard to case, so "&F" and "&f" count as the same key.
                const QChar key = text.at(at + 1).toLower();
                QVERIFY2(!taken.count(key), qPrintable(menu + ": " + name + " and " + taken[key] + " share &" + key));
                taken[key] = name;
                ++items;
            }
        }
        // Makes sure that the loops met real items and did not skip them all.
        QVERIFY(items > 70);
    }

    void plainEnglishStatusWordsSayWhatTheyShow()
    {
        auto w = start("English (plain)");
        QtCodeEditor* editor = w->editor();
        std::string text;
        for (int i = 1; i <= 40; ++i)
            text += "line " + std::to_string(i) + "\r\n";
        editor->replaceDocument(text);
        // Takes line and column from zero, while the status shows them from one: 11 and 4 become
        // "Line: 12" and "Col: 5".
        editor->setCursorPosition(11, 4);
        // Brings the status up to date after the cursor has moved, before its texts are read.
        w->refreshStatus();
        QCOMPARE(w->statusText(0), QString("Col: 5   Line: 12"));
        QCOMPARE(w->statusText(1), QString("Lines: 41"));
        QCOMPARE(w->findChild<QMenu*>("mFile")->title(), QString("&File"));
        QCOMPARE(w->findChild<QAction*>("mOpenMask")->text(), QString("&Template..."));
        QCOMPARE(w->findChild<QAction*>("mComment")->text(), QString("Co&mment"));
        QCOMPARE(w->findChild<QMenu*>("mpToggleBookmarks")->title(), QString("Toggle &Bookmark"));
    }

    void everyDialogIsReachedByItsKeys()
    {
        auto w = start("Russian");
        // Taken from the Russian window, so applyCaptions puts in the Russian texts that
        // checkDialog() expects.
        const DialogServices services = w->dialogServices();
        TfrmFind find(services);
        checkDialog(find, services);
        TfrmReplace replace(services);
        checkDialog(replace, services);
        TfrmMasks masks(folder() + "masks/", services);
        checkDialog(masks, services);
        TfrmCalc calc(services);
        checkDialog(calc, services);
        TfrmScanCode scan(services);
        checkDialog(scan, services);
        // A column header belongs to the model, not to a widget of its own, so checkDialog() does
        // not compare it.
        QCOMPARE(scan.findChild<QAbstractItemView*>("CodeList")->model()->headerData(2, Qt::Horizontal).toString(),
                 QString("Шестн."));
        TfrmAbout about("v1", "https://example.org", "a@example.org", [](const std::string&) {}, services);
        checkDialog(about, services);
        ToolTable tools;
        TfrmTools toolDialog(tools, EditMode::Append, 0, prompter, services);
        checkDialog(toolDialog, services);
        SlotTable slotTable;
        TfrmSlots slotDialog(slotTable, EditMode::Append, 0, prompter, services);
        checkDialog(slotDialog, services);
        SettingsStore store(registry);
        vt::test::RecordingAssociation association;
        MessageTexts texts;
        SettingsNotices notices(prompter, texts);
        // Built from objects of this function that are declared before it, so they are still alive
        // when the dialog and the context go.
        AssociationContext context{store, association, prompter, texts, notices};
        TfrmAssociation prompt(context, services);
        checkDialog(prompt, services);
        Preset preset;
        preset.scheme.S_Name = "NASM";
        TfrmPresets presets({preset}, services);
        checkDialog(presets, services);

        // Holds what the options dialog needs; the services and the tools are added before it is
        // moved into the dialog.
        OptionsInput input = vt::test::OptionsInputFor(slotTable, OptionsPage::Path, prompter);
        input.services = services;
        input.tools = &tools;
        TfrmOptions options(std::move(input));
        checkDialog(options, services);
        auto* tabs = options.findChild<QTabWidget*>("pcOptions");
        QCOMPARE(tabs->tabText(0), QString("Пути"));
        // List items are no widgets either, so one of them is compared here by its place.
        QCOMPARE(options.findChild<QListWidget*>("lbGroups")->item(6)->text(), QString("Знаки препинания"));

        // Without the key the number systems take their fixed title.
        ApplyDialogCaptions(LanguageFile::fromBytes("[frmCalc]\ngbSource=Von\n"), calc);
        // The dialog was Russian until now. The new file has no title for it, and the Russian one
        // must not stay behind.
        QCOMPARE(calc.windowTitle(), QString("Nym.systems"));
        QCOMPARE(caption(calc, "gbSource"), QString("Von"));
    }

    // The plain English file gives the Edit page's captions access keys, each its own on the
    // page (the dialog's OK included): Alt with the letter reaches exactly one control.
    void theEditPageHasItsOwnAccessKeysInPlainEnglish()
    {
        const LanguageFile plain = LanguageFile::load(folder() + "lng/English (plain).lng");
        DialogServices services;
        // Keeps a reference to plain, which is declared first and so lives longer than the dialog
        // that uses this function.
        services.applyCaptions = [&plain](QWidget& window) { ApplyDialogCaptions(plain, window); };
        SlotTable slotTable;
        OptionsInput input = vt::test::OptionsInputFor(slotTable, OptionsPage::Edit, prompter);
        input.services = services;
        TfrmOptions options(std::move(input));
        services.applyCaptions(options);
        // The OK button lies outside the page but in the same window, so its access key competes
        // with those of the page.
        std::vector<QString> captions{options.findChild<QAbstractButton*>("btnOK")->text()};
        QWidget* page = options.findChild<QWidget*>("tsEditor");
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
            captions.push_back(b->text());
        // A label's access key moves the focus to its buddy; without a buddy it has none, so such
        // labels are left out.
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->buddy())
                captions.push_back(l->text());
        std::map<QChar, QString> taken;
        for (const QString& text : captions) {
            const qsizetype at = QString(text).replace("&&", "__").indexOf('&');
            // Unlike in the menus, a caption here may do without an access key; it is passed over.
            if (at < 0 || at + 1 >= text.size())
                continue;
            const QChar key = text.at(at + 1).toLower();
            QVERIFY2(!taken.count(key), qPrintable("\"" + text + "\" and \"" + taken[key] + "\" share &" + key));
            taken[key] = text;
        }
        QCOMPARE(options.findChild<QAbstractButton*>("cbCompletion")->text(), QString("Offer com&pletions"));
        QCOMPARE(options.findChild<QLabel*>("lblNewLineEnds")->text(), QString("Line &ends of new files:"));
        // Keeps the loop from passing on captions without any access keys: at least seven
        // different letters must be in use.
        QVERIFY(taken.size() >= 7);
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the code
// moc makes for the class, as the class is declared in a source file and not in a header.
QTEST_MAIN(TestLanguage)
#include "tst_Language.moc"
