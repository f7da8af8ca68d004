#include "tools/QtToolsMenu.h"

#include "platform/AppCaption.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"
#include "tools/ToolStart.h"

#include <QAction>
#include <QMenu>

namespace vt {

QtToolsMenu::QtToolsMenu(QMenu& menu, ToolTable& tools, Launcher& launcher, Prompter& prompter,
                         const MessageTexts& texts, std::function<std::string()> folder)
    : QObject(&menu), menu_(menu), tools_(tools), launcher_(launcher), prompter_(prompter), texts_(texts),
      folder_(std::move(folder))
{
}

void QtToolsMenu::load(const Registry& registry)
{
    if (loaded_)
        return;
    LoadTools(registry, tools_);
    loaded_ = true;
    rebuild();
}

void QtToolsMenu::store(Registry& registry)
{
    rebuild();
    if (loaded_)
        SaveTools(registry, tools_);
}

void QtToolsMenu::rebuild()
{
    // The tool entries are the ones marked with their position; the fixed entries stay.
    for (QAction* action : menu_.actions()) {
        if (action->property("toolPosition").isValid()) {
            menu_.removeAction(action);
            action->deleteLater();
        }
    }
    for (const ToolMenuEntry& entry : ToolMenuEntries(tools_)) {
        // "&" in a title is shown as it is, not taken as an access key.
        auto* action = new QAction(PlainMenuCaption(toQ(entry.caption)), &menu_);
        action->setObjectName(QString("mTool%1").arg(entry.position));
        action->setProperty("toolPosition", entry.position);
        action->setVisible(entry.visible);
        const int position = entry.position;
        connect(action, &QAction::triggered, this, [this, position] { start(position); });
        menu_.addAction(action);
    }
}

void QtToolsMenu::start(int position)
{
    // Users are told when a tool does not start: a silent menu entry looks broken.
    const std::string failure = StartTool(tools_, position, launcher_, texts_, {}, folder_ ? folder_() : std::string());
    if (!failure.empty())
        prompter_.message(failure, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
}

} // namespace vt
