/*
 * Finds the controls of a window by object name and gives them their texts from a language file.
 * There are two ways in: ApplyKey works from a table of keys and targets, SetFromKey from a menu
 * entry whose own name is the key. CaptionOf hides the kind of control behind a get and set pair,
 * so ApplyKey can read the present caption as the default and write the new one in the same way
 * for a title, a tab or a list line. A target that finds nothing is passed over in silence.
 */
#include "localisation/QtLanguage.h"

#include "localisation/LanguageKeys.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

namespace vt {

namespace {

constexpr const char* kMain = "frmMain";

// The caption of one target, or its tooltip; null when there is no such object. A language
// file's text is shown as it stands: labels take it as plain text, tooltips and titles
// through the plain-text helpers, and get gives back the text that was set (a tooltip's hint
// without the key that follows it).
struct Caption {
    // Both functions hold bare pointers or references to the control, so a Caption must not
    // outlive the window; ApplyKey uses it at once and drops it.
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

// The forms of a target are tried in a fixed order: empty, ".Hint", "#", then a plain name. The
// first form that fits decides, and a failed search within it does not go on to the next.
std::optional<Caption> CaptionOf(QWidget& window, const QString& target)
{
    if (target.isEmpty())
        return Caption{[&window] { return TitleText(window.windowTitle()); },
                       [&window](const QString& t) { window.setWindowTitle(PlainWindowTitle(t)); }};
    if (target.endsWith(QLatin1String(".Hint"))) {
        const QString name = target.chopped(5);
        if (auto* widget = window.findChild<QWidget*>(name))
            return Caption{[widget] { return HintOf(*widget); }, [widget](const QString& t) { SetHint(*widget, t); }};
        if (auto* action = window.findChild<QAction*>(name))
            return Caption{[action] { return HintOf(*action); }, [action](const QString& t) { SetHint(*action, t); }};
        return std::nullopt;
    }
    // "name#2" gives the name and n = 2, counted from 0, so it is the third line or column. toInt
    // gives 0 for text that is not a number, so "name#" means the first one.
    if (const qsizetype hash = target.indexOf(QLatin1Char('#')); hash > 0) {
        const QString name = target.left(hash);
        const int n = target.mid(hash + 1).toInt();
        // Tried before the general item view below, because a QListWidget is one too and its lines
        // would be taken for header columns.
        if (auto* list = window.findChild<QListWidget*>(name); list && n < list->count()) {
            QListWidgetItem* item = list->item(n);
            return Caption{[item] { return item->text(); }, [item](const QString& t) { item->setText(t); }};
        }
        if (auto* box = window.findChild<QComboBox*>(name); box && n < box->count())
            return Caption{[box, n] { return box->itemText(n); }, [box, n](const QString& t) { box->setItemText(n, t); }};
        if (auto* view = window.findChild<QAbstractItemView*>(name); view && view->model()
                                                                         && n < view->model()->columnCount()) {
            // The role is named when writing because setHeaderData defaults to the edit role,
            // while headerData reads the display role.
            QAbstractItemModel* model = view->model();
            return Caption{[model, n] { return model->headerData(n, Qt::Horizontal).toString(); },
                           [model, n](const QString& t) { model->setHeaderData(n, Qt::Horizontal, t, Qt::DisplayRole); }};
        }
        return std::nullopt;
    }
    QObject* object = window.findChild<QObject*>(target);
    if (!object)
        return std::nullopt;
    // QTabWidget keeps its pages in an inner stack, so the tab widget is the page's grandparent.
    // This comes before the tests by type, so a page that is itself a group box, say, has its tab
    // captioned and not its frame. The index is asked for at each call, which keeps the pair right
    // if the tabs change places.
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->parentWidget()) {
        // A page of a page control is captioned by its tab.
        if (auto* stack = widget->parentWidget(); stack && qobject_cast<QTabWidget*>(stack->parentWidget())) {
            auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
            return Caption{[tabs, widget] { return tabs->tabText(tabs->indexOf(widget)); },
                           [tabs, widget](const QString& t) { tabs->setTabText(tabs->indexOf(widget), t); }};
        }
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return Caption{[button] { return button->text(); }, [button](const QString& t) { button->setText(t); }};
    if (auto* label = qobject_cast<QLabel*>(object))
        return Caption{[label] { return label->text(); }, [label](const QString& t) {
                           // By default a QLabel guesses the format from the text and would render
                           // "<b>" as markup; as plain text the characters are shown.
                           label->setTextFormat(Qt::PlainText);
                           label->setText(t);
                       }};
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return Caption{[group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); }};
    if (auto* dock = qobject_cast<QDockWidget*>(object))
        return Caption{[dock] { return TitleText(dock->windowTitle()); },
                       [dock](const QString& t) { dock->setWindowTitle(PlainWindowTitle(t)); }};
    if (auto* menu = qobject_cast<QMenu*>(object))
        return Caption{[menu] { return menu->title(); }, [menu](const QString& t) { menu->setTitle(t); }};
    if (auto* toolbar = qobject_cast<QToolBar*>(object))
        return Caption{[toolbar] { return toolbar->windowTitle(); },
                       [toolbar](const QString& t) { toolbar->setWindowTitle(PlainWindowTitle(t)); }};
    if (auto* action = qobject_cast<QAction*>(object))
        return Caption{[action] { return action->text(); }, [action](const QString& t) { action->setText(t); }};
    return std::nullopt;
}

void ApplyKey(const LanguageFile& language, const std::string& section, QWidget& window, const CaptionKey& key)
{
    const std::optional<Caption> caption = CaptionOf(window, QString::fromLatin1(key.target));
    if (!caption)
        return;
    // Only nullptr means the current caption; an empty fallback string would blank the control
    // when the key is missing. The current caption may come from a language applied earlier, and
    // then stays.
    const std::string fallback = key.fallback ? std::string(key.fallback) : fromQ(caption->get());
    caption->set(toQ(language.lookup(section, key.key, fallback)));
}

// The name a menu entry goes by: a submenu's own name, or the action's.
QString NameOf(QAction* action)
{
    if (QMenu* menu = action->menu())
        return menu->objectName();
    return action->objectName();
}

void SetFromKey(const LanguageFile& language, QAction* action)
{
    const QString name = NameOf(action);
    // Separators have names but show nothing.
    if (name.isEmpty() || action->isSeparator())
        return;
    // The present text is the default, so an entry without a key in the file keeps its caption.
    const std::string caption = language.lookup(kMain, fromQ(name), fromQ(action->text()));
    if (QMenu* menu = action->menu())
        menu->setTitle(toQ(caption));
    else
        action->setText(toQ(caption));
}

} // namespace

// The object name picks both the table and the file's section, so renaming a dialog's object cuts
// it off from its captions.
void ApplyDialogCaptions(const LanguageFile& language, QWidget& window)
{
    const std::string section = fromQ(window.objectName());
    const WindowKeys* keys = DialogKeysOf(section);
    if (!keys)
        return;
    for (const CaptionKey& key : keys->keys)
        ApplyKey(language, section, window, key);
}

void ApplyMainCaptions(const LanguageFile& language, QMainWindow& window)
{
    // Fetched by name because the loop below goes no deeper than a menu's direct items.
    if (auto* standard = window.findChild<QAction*>("mTStandart"))
        SetFromKey(language, standard);
    // Each menu title is looked up after each of its named items, as often as they are.
    for (QAction* top : window.menuBar()->actions()) {
        if (NameOf(top).isEmpty() || !top->menu())
            continue;
        for (QAction* item : top->menu()->actions()) {
            if (NameOf(item).isEmpty() || item->isSeparator())
                continue;
            SetFromKey(language, item);
            // Inside the item loop, so a menu with three named items has its title looked up three
            // times, and one with no named items keeps its title.
            SetFromKey(language, top);
        }
    }
    for (const char* popup : {"pmCode", "pmLog"})
        if (auto* menu = window.findChild<QMenu*>(popup))
            for (QAction* item : menu->actions())
                SetFromKey(language, item);
    // Runs last, so where a key here targets an object already captioned above, this text is the
    // one that stays.
    for (const CaptionKey& key : MainWindowKeys())
        ApplyKey(language, kMain, window, key);
}

} // namespace vt
