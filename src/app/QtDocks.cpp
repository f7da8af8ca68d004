/*
 * Builds the two dock panels, keeps the View menu's marks in step with them, and carries sizes and
 * layout between the window and the settings. attach() must run before the toggles, the mark
 * queries, storeLayout() and restoreLayout(), which use its toolbar or marks unchecked. A size set
 * from outside waits as pending until applyPendingSizes() finds the window visible; after that the
 * event filter records the sizes the panels are given. The layout travels separately, as one
 * record for each bar under its object name.
 */
#include "app/QtDocks.h"

#include "app/ToolbarLayout.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

#include <exception>

namespace vt {

namespace {

// The single allowed area lets a panel float or return to its own side, but not dock elsewhere.
// The name matters beyond lookup: storeLayout() and restoreLayout() use it as the key of the
// panel's record. The dock becomes the parent, and so the owner, of content.
QDockWidget* makeDock(QMainWindow& window, const QString& caption, const char* name, Qt::DockWidgetArea area,
                      QWidget& content)
{
    auto* dock = new QDockWidget(caption, &window);
    dock->setObjectName(name);
    dock->setAllowedAreas(area);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
    content.setParent(dock);
    dock->setWidget(&content);
    window.addDockWidget(area, dock);
    return dock;
}

} // namespace

QtDocks::QtDocks(QMainWindow& window, QWidget& tree, QWidget& log) : QObject(&window), window_(window)
{
    tree_ = makeDock(window, tr("Object TreeView"), "TBObjectTree", Qt::RightDockWidgetArea, tree);
    log_ = makeDock(window, tr("Messages"), "TBlbLog", Qt::BottomDockWidgetArea, log);
    // The messages panel runs the full width of the window.
    window.setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    window.setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    log_->installEventFilter(this);
    tree_->installEventFilter(this);
}

void QtDocks::attach(QToolBar& toolbar, QAction& showLog, QAction& showTree, QAction& showToolbar)
{
    toolbar_ = &toolbar;
    showLog_ = &showLog;
    showTree_ = &showTree;
    showToolbar_ = &showToolbar;
    // setChecked emits toggled but not triggered, so following a panel does not run a command
    // connected to the mark's triggered signal.
    connect(log_->toggleViewAction(), &QAction::toggled, showLog_, &QAction::setChecked);
    connect(tree_->toggleViewAction(), &QAction::toggled, showTree_, &QAction::setChecked);
    connect(toolbar_->toggleViewAction(), &QAction::toggled, showToolbar_, &QAction::setChecked);
}

void QtDocks::toggleMessagesPanel()
{
    // isHidden tells the panel's own state; isVisible would also be false whenever the whole
    // window is hidden.
    log_->setVisible(log_->isHidden());
    showLog_->setChecked(!log_->isHidden());
}

void QtDocks::toggleObjectTree()
{
    tree_->setVisible(tree_->isHidden());
    showTree_->setChecked(!tree_->isHidden());
}

void QtDocks::toggleToolbar()
{
    toolbar_->setVisible(toolbar_->isHidden());
    showToolbar_->setChecked(!toolbar_->isHidden());
}

bool QtDocks::messagesChecked() const { return showLog_->isChecked(); }
bool QtDocks::objectTreeChecked() const { return showTree_->isChecked(); }
void QtDocks::syncToolbarCheck() { showToolbar_->setChecked(!toolbar_->isHidden()); }

void QtDocks::setLogPanelHeight(int height)
{
    logHeight_ = height;
    // Marked pending even when the window is visible, so that both cases go through
    // applyPendingSizes().
    logHeightPending_ = true;
    applyPendingSizes();
}

void QtDocks::setObjectTreeWidth(int width)
{
    treeWidth_ = width;
    treeWidthPending_ = true;
    applyPendingSizes();
}

void QtDocks::applyPendingSizes()
{
    // The flags stay set, so this has to be called again once the window is shown.
    if (!window_.isVisible())
        return;
    if (logHeightPending_) {
        window_.resizeDocks({log_}, {logHeight_}, Qt::Vertical);
        // Cleared after the resize, so that resize events sent during the call do not replace the
        // wanted height.
        logHeightPending_ = false;
    }
    if (treeWidthPending_) {
        window_.resizeDocks({tree_}, {treeWidth_}, Qt::Horizontal);
        treeWidthPending_ = false;
    }
}

bool QtDocks::eventFilter(QObject* watched, QEvent* event)
{
    // A pending size must survive the layouts that come before it is applied. Say 150 was set
    // before the window was shown and the first layout gives the panel 90: the 90 is ignored, and
    // applyPendingSizes() still asks for 150.
    if (event->type() == QEvent::Resize && window_.isVisible() && !frozen_) {
        if (watched == log_ && log_->isVisible() && !logHeightPending_)
            logHeight_ = log_->height();
        else if (watched == tree_ && tree_->isVisible() && !treeWidthPending_)
            treeWidth_ = tree_->width();
    }
    return QObject::eventFilter(watched, event);
}

void QtDocks::storeLayout(Registry& registry) const
{
    auto dockLayout = [this](QDockWidget* dock) {
        BarLayout bar;
        bar.name = fromQ(dock->objectName());
        bar.visible = !dock->isHidden();
        // Two sides are enough, because makeDock() allows the tree only the right and the messages
        // only the bottom.
        bar.dockedTo = window_.dockWidgetArea(dock) == Qt::RightDockWidgetArea ? DockSide::Right : DockSide::Bottom;
        bar.floating = dock->isFloating();
        bar.floatLeft = dock->x();
        bar.floatTop = dock->y();
        return bar;
    };
    BarLayout menu;
    menu.name = "MainMenu";
    BarLayout tools;
    tools.name = "MainToolbar";
    tools.visible = !toolbar_->isHidden();
    switch (window_.toolBarArea(toolbar_)) {
    case Qt::BottomToolBarArea: tools.dockedTo = DockSide::Bottom; break;
    case Qt::LeftToolBarArea: tools.dockedTo = DockSide::Left; break;
    case Qt::RightToolBarArea: tools.dockedTo = DockSide::Right; break;
    default: tools.dockedTo = DockSide::Top; break;
    }
    tools.dockRow = 1;
    try {
        StoreToolbarLayout(registry, {menu, tools, dockLayout(tree_), dockLayout(log_)});
    } catch (const std::exception&) {
        // The layout is a convenience; the settings save step that follows reports a store
        // that cannot be written.
    }
}

// A bar without a stored record stays as it is.
void QtDocks::restoreLayout(const Registry& registry)
{
    if (auto tools = LoadBarLayout(registry, "MainToolbar")) {
        static constexpr Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                                    Qt::RightToolBarArea};
        // The side's number is the index into areas, so the array must keep the order of
        // DockSide's enumerators and the number must lie in 0 to 3. Adding a toolbar the window
        // already has moves it.
        window_.addToolBar(areas[static_cast<int>(tools->dockedTo)], toolbar_);
        toolbar_->setVisible(tools->visible);
    }
    auto restoreDock = [&registry](QDockWidget* dock, QAction* check) {
        if (auto layout = LoadBarLayout(registry, fromQ(dock->objectName()))) {
            // Floating is set before the move, because the window's layout places a docked panel.
            // The stored side is not read here: a docked panel stays in the area makeDock() gave
            // it.
            dock->setFloating(layout->floating);
            if (layout->floating)
                dock->move(layout->floatLeft, layout->floatTop);
            dock->setVisible(layout->visible);
            check->setChecked(layout->visible);
        }
    };
    restoreDock(tree_, showTree_);
    restoreDock(log_, showLog_);
}

} // namespace vt
