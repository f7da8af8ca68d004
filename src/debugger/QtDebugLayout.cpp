#include "debugger/QtDebugLayout.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>

namespace vt {

namespace {

// Room for the panels' contents, in characters of the window's font: a register's name,
// value and decimal; an address with 16 bytes as hexadecimal and as characters.
constexpr int kRegistersCharacters = 44;
constexpr int kMemoryCharacters = 96;
// Besides its columns the editor shows line numbers, the marks and a scroll bar.
constexpr int kEditorMarginColumns = 8;

} // namespace

QtDebugLayout::QtDebugLayout(QMainWindow& window, std::vector<QDockWidget*> panels, std::function<int()> columnWidth)
    : window_(window), panels_(std::move(panels)), columnWidth_(std::move(columnWidth))
{
}

void QtDebugLayout::enter()
{
    if (active_)
        return;
    before_ = window_.saveState();
    active_ = true;
    QDockWidget* registers = panels_.at(0);
    QDockWidget* memory = panels_.at(1);
    QDockWidget* program = panels_.at(2);
    // The stack and the disassembly share the registers' room, the watches the memory's.
    QDockWidget* stack = panels_.size() > 3 ? panels_[3] : nullptr;
    QDockWidget* watches = panels_.size() > 4 ? panels_[4] : nullptr;
    QDockWidget* disassembly = panels_.size() > 5 ? panels_[5] : nullptr;
    for (QDockWidget* panel : panels_)
        panel->setFloating(false);
    const auto docked = [this](QDockWidget* dock, Qt::DockWidgetArea area) {
        return dock && !dock->isHidden() && !dock->isFloating() && window_.dockWidgetArea(dock) == area;
    };
    QDockWidget* tree = window_.findChild<QDockWidget*>("TBObjectTree", Qt::FindDirectChildrenOnly);
    QDockWidget* log = window_.findChild<QDockWidget*>("TBlbLog", Qt::FindDirectChildrenOnly);
    const bool treeBeside = docked(tree, Qt::RightDockWidgetArea);
    const bool logBelow = docked(log, Qt::BottomDockWidgetArea);

    const int character = std::max(1, window_.fontMetrics().horizontalAdvance(QLatin1Char('0')));
    const int registersWidth = character * kRegistersCharacters;
    const int column = std::max(1, columnWidth_ ? columnWidth_() : character);
    // The registers share the object tree's room when it is beside the editor.
    const QWidget* editor = window_.centralWidget();
    const int editorNow = editor ? editor->width() : window_.width();
    const int editorThen = editorNow - (treeBeside ? std::max(0, registersWidth - tree->width()) : registersWidth);
    beside_ = editorThen >= column * (kEditorColumns + kEditorMarginColumns);

    const int height = window_.height();
    if (beside_) {
        // The registers beside the editor; below it the memory, and the program's terminal
        // with the messages as a tab of it.
        window_.addDockWidget(Qt::RightDockWidgetArea, registers);
        if (treeBeside)
            window_.tabifyDockWidget(tree, registers);
        window_.addDockWidget(Qt::BottomDockWidgetArea, memory);
        window_.splitDockWidget(memory, program, Qt::Horizontal);
        if (logBelow)
            window_.tabifyDockWidget(program, log);
        for (QDockWidget* beside : {stack, disassembly})
            if (beside)
                window_.tabifyDockWidget(registers, beside);
        if (watches)
            window_.tabifyDockWidget(memory, watches);
        for (QDockWidget* panel : panels_)
            panel->show();
        registers->raise();
        if (watches)
            watches->raise();
        program->raise();
        window_.resizeDocks({registers}, {registersWidth}, Qt::Horizontal);
        window_.resizeDocks({memory}, {height / 3}, Qt::Vertical);
        const int below = window_.width();
        const int memoryWidth = std::min(character * kMemoryCharacters, below / 2);
        window_.resizeDocks({memory, program}, {memoryWidth, below - memoryWidth}, Qt::Horizontal);
    } else {
        // A small window: one group of tabs below the editor, the messages first, the
        // program's terminal in front.
        QDockWidget* first = logBelow ? log : registers;
        if (!logBelow)
            window_.addDockWidget(Qt::BottomDockWidgetArea, registers);
        for (QDockWidget* panel : panels_)
            if (panel != first)
                window_.tabifyDockWidget(first, panel);
        for (QDockWidget* panel : panels_)
            panel->show();
        program->raise();
        window_.resizeDocks({program}, {height / 3}, Qt::Vertical);
    }
    // The Debug toolbar in a row of its own below the others.
    if (auto* toolbar = window_.findChild<QToolBar*>("DebugToolbar")) {
        window_.addToolBarBreak(Qt::TopToolBarArea);
        window_.addToolBar(Qt::TopToolBarArea, toolbar);
        toolbar->show();
    }
}

void QtDebugLayout::leave()
{
    if (!active_)
        return;
    active_ = false;
    window_.restoreState(before_);
}

} // namespace vt
