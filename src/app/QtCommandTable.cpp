/*
 * Turns table rows into Qt menus, actions and toolbar buttons, and records them by name in a
 * CommandObjects. BuildMenus makes one pass in row order, so a menu's row must come before the
 * rows inside it, and a twin's row before the item that names it. BuildToolbar runs afterwards on
 * the same CommandObjects, where it finds its buttons' twins and adds the buttons. Clicks travel
 * from a button or context item to its twin; the key hint and enabled state travel from twin to
 * button.
 */
#include "app/QtCommandTable.h"

#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <stdexcept>

namespace vt {

namespace {

void applyFlags(QAction* action, unsigned flags)
{
    // Checkable comes before Checked, because Qt checks only checkable actions.
    if (flags & Checkable)
        action->setCheckable(true);
    if (flags & Checked)
        action->setChecked(true);
    if (flags & Hidden)
        action->setVisible(false);
    if (flags & Disabled)
        action->setEnabled(false);
}

// Null when the row names no twin; a name that is not recorded yet throws std::logic_error out of
// the builder.
QAction* twinOf(const CommandObjects& objects, const CommandRow& row)
{
    return row.twin ? &objects.action(row.twin) : nullptr;
}

} // namespace

QAction& CommandObjects::action(const std::string& name) const
{
    const auto found = actions_.find(name);
    if (found == actions_.end())
        throw std::logic_error("The command table has no item " + name);
    return *found->second;
}

QMenu& CommandObjects::menu(const std::string& name) const
{
    const auto found = menus_.find(name);
    if (found == menus_.end())
        throw std::logic_error("The command table has no menu " + name);
    return *found->second;
}

CommandObjects BuildMenus(QMainWindow& window, const std::vector<CommandRow>& rows)
{
    QMenuBar* bar = window.menuBar();
    CommandObjects objects;
    std::map<std::string, QMenu*> menus;
    for (const CommandRow& row : rows) {
        const auto found = menus.find(row.parent);
        // Without a known parent a Menu goes on the menu bar and a Popup becomes a menu of the
        // window, while an Item or Separator is left out.
        QMenu* parent = found == menus.end() ? nullptr : found->second;
        switch (row.kind) {
        case CommandRow::Menu: {
            const QString caption = QString::fromUtf8(row.caption);
            QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(row.name);
            // The menu's entry needs a name apart from the menu's: a row "mEdit" gives the menu
            // "mEdit" and the action "mEditItem".
            menu->menuAction()->setObjectName(QString(row.name) + "Item");
            applyFlags(menu->menuAction(), row.flags);
            menus[row.name] = menu;
            objects.add(row.name, *menu);
            objects.add(std::string(row.name) + "Item", *menu->menuAction());
            break;
        }
        case CommandRow::Popup: {
            auto* menu = parent ? parent->addMenu(QString::fromUtf8(row.caption)) : new QMenu(&window);
            menu->setObjectName(row.name);
            menus[row.name] = menu;
            objects.add(row.name, *menu);
            break;
        }
        case CommandRow::Item: {
            if (!parent)
                break;
            QAction* action = parent->addAction(QString::fromUtf8(row.caption));
            action->setObjectName(row.name);
            if (!row.key.isEmpty())
                action->setShortcut(row.key);
            applyFlags(action, row.flags);
            // A handler wins over a twin, so a row with both does not run the twin.
            if (row.handler)
                QObject::connect(action, &QAction::triggered, &window, row.handler);
            else if (QAction* twin = twinOf(objects, row))
                QObject::connect(action, &QAction::triggered, twin, &QAction::trigger);
            objects.add(row.name, *action);
            break;
        }
        case CommandRow::Separator:
            if (parent) {
                QAction* separator = parent->addSeparator();
                // Unnamed separators are not recorded, since they would overwrite each other under
                // one key. The name is read here, so it may be empty but not null.
                if (*row.name) {
                    separator->setObjectName(row.name);
                    objects.add(row.name, *separator);
                }
                applyFlags(separator, row.flags);
            }
            break;
        case CommandRow::Button:
        case CommandRow::Widget:
            break;
        }
    }
    return objects;
}

void BuildToolbar(QMainWindow& window, QToolBar& toolbar, const std::vector<CommandRow>& rows,
                  CommandObjects& objects)
{
    const QString name = toolbar.objectName();
    for (const CommandRow& row : rows) {
        if (name != row.parent)
            continue;
        switch (row.kind) {
        case CommandRow::Button: {
            // Pictures only; the tooltip is the caption, which a language may replace, with
            // the key of the menu twin, which it follows.
            QAction* button = toolbar.addAction(window.style()->standardIcon(row.icon), QString::fromUtf8(row.caption));
            button->setObjectName(row.name);
            objects.add(row.name, *button);
            if (QAction* twin = twinOf(objects, row)) {
                SetKeyedToolTip(*button, QString::fromUtf8(row.caption), twin->shortcut());
                QObject::connect(twin, &QAction::changed, button, [button, twin] { SetHintKey(*button, twin->shortcut()); });
                // A button with OwnEnabledState can be enabled while its twin is not; the click
                // then does nothing.
                QObject::connect(button, &QAction::triggered, twin, [twin] {
                    if (twin->isEnabled())
                        twin->trigger();
                });
                // enabledChanged reports later changes only, so the state at the start is copied
                // by hand.
                button->setEnabled(twin->isEnabled());
                if (!(row.flags & OwnEnabledState))
                    QObject::connect(twin, &QAction::enabledChanged, button, &QAction::setEnabled);
            }
            // Applied after the twin's state, so a Disabled row starts disabled even when its twin
            // is enabled. The mask leaves applyFlags its own bits: 8 + 16 = 24 becomes 8.
            applyFlags(button, row.flags & ~OwnEnabledState);
            break;
        }
        case CommandRow::Widget:
            // A Widget row must carry a make, since calling an empty std::function throws.
            toolbar.addWidget(row.make(toolbar));
            break;
        case CommandRow::Separator:
            toolbar.addSeparator();
            break;
        default:
            break;
        }
    }
}

} // namespace vt
