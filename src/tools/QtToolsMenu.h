#pragma once
// The user's tools on the Tools menu: one entry per tool after the menu's fixed entries
// (hidden for a tool without a title), and starting the tool of an entry. The table is read
// from the store once; tools that were never read are not stored over the stored ones.

#include "localisation/MessageTexts.h"
#include "platform/Launcher.h"
#include "platform/Prompter.h"
#include "platform/Registry.h"
#include "tools/ToolTable.h"

#include <QObject>

#include <functional>
#include <string>

class QMenu;

namespace vt {

class QtToolsMenu : public QObject {
public:
    // folder names the folder a tool starts in at that moment (empty: this program's current
    // one).
    QtToolsMenu(QMenu& menu, ToolTable& tools, Launcher& launcher, Prompter& prompter, const MessageTexts& texts,
                std::function<std::string()> folder);

    // Reads the table and shows its entries; later calls keep the table the user may have
    // edited since.
    void load(const Registry& registry);
    // Shows the table's entries, then stores the table (the menu shows it even when the store
    // cannot take it: a RegistryError is thrown after).
    void store(Registry& registry);
    // The entries again, from the table as it stands.
    void rebuild();
    // Starts the tool at a position of the table; a tool that does not start is told.
    void start(int position);

private:
    QMenu& menu_;
    ToolTable& tools_;
    Launcher& launcher_;
    Prompter& prompter_;
    const MessageTexts& texts_;
    std::function<std::string()> folder_;
    bool loaded_ = false;
};

} // namespace vt
