#pragma once
// The main window's menus, context menu and toolbar as one table of rows, and the small
// builders that make the Qt objects from it. A later command is one more row.

#include <QKeySequence>
#include <QStyle>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace vt {

enum CommandFlag : unsigned {
    Checkable = 1,
    Checked = 2,
    Hidden = 4,
    Disabled = 8,
    // A button whose enabled state the command rule sets on its own, not its twin's.
    OwnEnabledState = 16,
};

struct CommandRow {
    enum Kind {
        Menu,       // a menu of the menu bar (no parent), a submenu, or a popup menu (Popup)
        Popup,      // a context menu, shown by its owner
        Item,       // a command
        Separator,  // name may be empty
        Button,     // a toolbar button that runs its twin
        Widget,     // a toolbar widget made by make
    };
    Kind kind;
    const char* parent;  // object name of the menu or toolbar it goes into; "" for the menu bar
    const char* name;    // object name
    const char* caption = "";
    QKeySequence key = {};
    // What the command does; empty for items that run their twin and for the menus and
    // items that others fill or run (the recent files, the bookmarks, the tools).
    std::function<void()> handler = {};
    // The menu item that a context-menu item or a toolbar button runs.
    const char* twin = nullptr;
    unsigned flags = 0;
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    std::function<QWidget*(QToolBar&)> make = {};
};

// The menus, items, separators and buttons the rows made, by their object names (a menu's
// own item as the menu's name + "Item"), so that their users need not look them up.
class CommandObjects {
public:
    // The object of a row. The rows and their users are written together, so a name without
    // a row is a fault of the program: it throws std::logic_error, naming it.
    QAction& action(const std::string& name) const;
    QMenu& menu(const std::string& name) const;
    bool hasAction(const std::string& name) const { return actions_.count(name) != 0; }

    void add(const std::string& name, QAction& action) { actions_[name] = &action; }
    void add(const std::string& name, QMenu& menu) { menus_[name] = &menu; }

private:
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
};

// Makes the menus, items and popup menus of the rows, in row order, as children of window.
CommandObjects BuildMenus(QMainWindow& window, const std::vector<CommandRow>& rows);
// Makes the toolbar's buttons and widgets of the rows whose parent is its object name; the
// buttons' twins are taken from objects, and the buttons join them.
void BuildToolbar(QMainWindow& window, QToolBar& toolbar, const std::vector<CommandRow>& rows,
                  CommandObjects& objects);

} // namespace vt
