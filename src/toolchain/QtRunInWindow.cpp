/*
 * Drives one QtProgramRun from the main window: start shows the panel, launches the program and
 * switches on the ways to stop it, and onEnded switches them off and reports the end. An end that
 * run_ signals comes through onEnded whether the program finished or was stopped, so the cleanup
 * stands there alone.
 */
#include "toolchain/QtRunInWindow.h"

#include "localisation/MessageTexts.h"
#include "toolchain/RunInWindow.h"
#include "ui/QtProgramPanel.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QShortcut>

namespace vt {

namespace {

// The columns each of the messages and the Program panel get side by side.
constexpr int kColumnsEach = 60;

} // namespace

QtRunInWindow::QtRunInWindow(QMainWindow& window, QDockWidget& dock, QtProgramPanel& panel, const MessageTexts& texts,
                             Hooks hooks)
    : QObject(&window), window_(window), dock_(dock), texts_(texts), hooks_(std::move(hooks)), run_(panel, this)
{
    connect(&run_, &QtProgramRun::ended, this, &QtRunInWindow::onEnded);
    // Reset's item is hidden (its key is heard while a tool is waited for): the key ends the
    // program on its own, and only while it runs.
    reset_ = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    reset_->setEnabled(false);
    connect(reset_, &QShortcut::activated, this, [this] { stop(); });
}

bool QtRunInWindow::start(const std::vector<std::string>& command, const std::string& folder)
{
    showPanel();
    std::string error;
    if (!run_.start(command, folder, error)) {
        hooks_.message(WithFirst(texts_.runWindowCannotStart, error));
        return false;
    }
    // Only after run_.start: if a program was still running, that call stops it first, and onEnded
    // turns these off before the new one begins.
    reset_->setEnabled(true);
    if (auto* stopItem = window_.findChild<QAction*>("mDebugStop"))
        stopItem->setEnabled(true);
    hooks_.status(texts_.runWindowStatus);
    return true;
}

void QtRunInWindow::showPanel()
{
    if (!dock_.isHidden()) {
        dock_.raise();
        return;
    }
    dock_.setFloating(false);
    auto* log = window_.findChild<QDockWidget*>("TBlbLog");
    const int columns = window_.fontMetrics().horizontalAdvance(QLatin1Char('0')) * kColumnsEach;
    if (log && !log->isHidden() && !log->isFloating() && window_.dockWidgetArea(log) == Qt::BottomDockWidgetArea) {
        // With digits 8 pixels wide, columns is 480 and the split needs a width of 960. A width of
        // 1001 is shared as 500 and 501; it is read before the split narrows the log.
        if (const int width = log->width(); width >= 2 * columns) {
            window_.splitDockWidget(log, &dock_, Qt::Horizontal);
            dock_.show();
            window_.resizeDocks({log, &dock_}, {width / 2, width - width / 2}, Qt::Horizontal);
        } else {
            window_.tabifyDockWidget(log, &dock_);
            dock_.show();
        }
    } else {
        window_.addDockWidget(Qt::BottomDockWidgetArea, &dock_);
        dock_.show();
    }
    // Tabbed with the messages, the panel could otherwise stay behind them.
    dock_.raise();
}

void QtRunInWindow::onEnded(bool signalled, int number, qint64 milliseconds)
{
    reset_->setEnabled(false);
    if (auto* stopItem = window_.findChild<QAction*>("mDebugStop"))
        stopItem->setEnabled(false);
    hooks_.status({});
    hooks_.message(RunEndedLine(texts_, {signalled, number}, milliseconds));
}

} // namespace vt
