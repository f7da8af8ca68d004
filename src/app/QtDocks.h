#pragma once
// The two panels of the main window (the object tree TBObjectTree on the right, the messages
// TBlbLog along the bottom), their View menu toggles and sizes, and the stored layout of the
// panels and the main toolbar.

#include "platform/Registry.h"
#include "settings/SettingsPorts.h"

#include <QObject>

class QAction;
class QDockWidget;
class QMainWindow;
class QToolBar;
class QWidget;

namespace vt {

class QtDocks : public QObject, public PanelSettingsPort {
public:
    QtDocks(QMainWindow& window, QWidget& tree, QWidget& log);

    QDockWidget* tree() const { return tree_; }
    QDockWidget* log() const { return log_; }

    // The View menu's check marks and the toolbar they follow; the marks follow the panels
    // whatever hides or shows them (close buttons included).
    void attach(QToolBar& toolbar, QAction& showLog, QAction& showTree, QAction& showToolbar);

    // The View commands Messages, Object TreeView and ToolBars > Standart.
    void toggleMessagesPanel() override;
    void toggleObjectTree() override;
    void toggleToolbar();
    bool messagesChecked() const override;
    bool objectTreeChecked() const override;
    // The toolbar's check mark follows the toolbar as it stands.
    void syncToolbarCheck();

    int logPanelHeight() const override { return logHeight_; }
    int objectTreeWidth() const override { return treeWidth_; }
    void setLogPanelHeight(int height) override;
    void setObjectTreeWidth(int width) override;
    // Dock sizes take effect only on a laid-out window; until it is shown they wait.
    void applyPendingSizes();
    // While another layout holds the window (debugging), the panels' sizes it gives them are
    // not taken for the ones to store.
    void setFrozen(bool frozen) { frozen_ = frozen; }

    // The layout record of the bars (Toolbars key); a store that cannot be written is left
    // to the settings save step to report.
    void storeLayout(Registry& registry) const;
    void restoreLayout(const Registry& registry);

protected:
    // Remembers panel sizes while shown, so a hidden panel still reports its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    QDockWidget* tree_ = nullptr;
    QDockWidget* log_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* showLog_ = nullptr;
    QAction* showTree_ = nullptr;
    QAction* showToolbar_ = nullptr;
    int logHeight_ = 100;
    int treeWidth_ = 180;
    bool logHeightPending_ = true;
    bool treeWidthPending_ = true;
    bool frozen_ = false;
};

} // namespace vt
