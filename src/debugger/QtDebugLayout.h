#pragma once
// The window's layout while a debugging session lasts: the Registers, Memory and Program
// panels take room of their own beside the editor, tabbed where the window is small, and the
// Debug toolbar appears. When the session ends the window's layout from before comes back.

#include <QByteArray>

#include <functional>
#include <vector>

class QDockWidget;
class QMainWindow;

namespace vt {

class QtDebugLayout {
public:
    // panels: the registers, the memory and the program's terminal, then the stack, the
    // watches and the disassembly (which share the first two's room). columnWidth gives the
    // width of one column of the editor's text, in pixels.
    QtDebugLayout(QMainWindow& window, std::vector<QDockWidget*> panels, std::function<int()> columnWidth);

    // Keeps the layout as it stands, then arranges the panels for debugging.
    void enter();
    // The layout kept by enter comes back; nothing when none was kept.
    void leave();
    bool active() const { return active_; }
    // Whether enter put the registers beside the editor (a roomy window) or all panels into
    // one group of tabs below it.
    bool besideTheEditor() const { return beside_; }

    // The columns the editor keeps beside the panels.
    static constexpr int kEditorColumns = 60;

private:
    QMainWindow& window_;
    std::vector<QDockWidget*> panels_;
    std::function<int()> columnWidth_;
    QByteArray before_;
    bool active_ = false;
    bool beside_ = false;
};

} // namespace vt
