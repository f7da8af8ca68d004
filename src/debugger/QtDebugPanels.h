#pragma once
// The debugging panels, docks of the main window: the registers in pages (general, segments
// and flags, x87, SSE, AVX, AVX-512), the memory at an address or symbol (it scrolls, and a
// byte can be typed over), the program's terminal, the stack with the call stack above it,
// the watches, and the instructions around the program counter. They are hidden until
// debugging starts.

#include "debugger/QtDebugModels.h"

#include <QObject>

#include <array>

class QAction;
class QDockWidget;
class QLineEdit;
class QMainWindow;
class QTabWidget;
class QTableView;

namespace vt {

class AnswerLabel;
class QtDebugger;
class QtProgramPanel;

class QtDebugPanels : public QObject {
public:
    QtDebugPanels(QMainWindow& window, QtDebugger& debugger, const MessageTexts& texts);

    // The docks: the registers, the memory, the program's terminal, the stack, the watches,
    // the disassembly.
    enum Dock { RegistersDock, MemoryDock, ProgramDock, StackDock, WatchesDock, DisassemblyDock, DockCount };
    const std::vector<QDockWidget*>& docks() const { return docks_; }
    QDockWidget* programDock() const { return docks_[ProgramDock]; }
    // A new session: the program's output of the last one goes.
    void clearProgramOutput();
    // The session's values changed (DebugChange bits).
    void refresh(unsigned what);
    void appendProgramOutput(const QByteArray& bytes);

    QtRegistersModel& registers(RegisterGroup group = RegisterGroup::General)
    {
        return *registers_[std::size_t(group)];
    }
    QTabWidget* registerPages() const { return registerPages_; }
    QTableView* registerView(RegisterGroup group) const { return registerViews_[std::size_t(group)]; }
    QtMemoryModel& memory() { return *memory_; }
    QTableView* memoryView() const { return memoryView_; }
    QLineEdit* memoryAddress() const { return address_; }
    QtStackModel& stack() { return *stack_; }
    QtFramesModel& frames() { return *frames_; }
    QTableView* framesView() const { return framesView_; }
    QtWatchesModel& watches() { return *watches_; }
    QTableView* watchesView() const { return watchesView_; }
    QLineEdit* watchLine() const { return watchLine_; }
    QtDisassemblyModel& disassembly() { return *disassembly_; }
    QTableView* disassemblyView() const { return disassemblyView_; }
    QtProgramPanel& program() const { return *program_; }

    // A double click on a frame of the call stack: its source line.
    std::function<void(int line)> showLine;

private:
    void addWatchFromLine();
    void removeSelectedWatches();
    void setSelectedWatchesFormat(WatchFormat format);
    void setVectorFormat(VectorFormat format);
    // The pages shown besides the general one and whether the processor has them.
    void showRegisterPages();
    // Scrolled to an end of the memory: more is read there.
    void memoryScrolled(int value);

    QMainWindow& window_;
    QtDebugger& debugger_;
    const MessageTexts& texts_;
    std::array<QtRegistersModel*, kRegisterGroupCount> registers_{};
    std::array<QTableView*, kRegisterGroupCount> registerViews_{};
    QTabWidget* registerPages_ = nullptr;
    std::array<QAction*, kVectorFormatCount> vectorFormats_{};
    std::array<QAction*, kWatchFormatCount> watchFormats_{};
    QtMemoryModel* memory_ = nullptr;
    QtStackModel* stack_ = nullptr;
    QtFramesModel* frames_ = nullptr;
    QtWatchesModel* watches_ = nullptr;
    QtDisassemblyModel* disassembly_ = nullptr;
    std::vector<QDockWidget*> docks_;
    QTableView* memoryView_ = nullptr;
    QTableView* stackView_ = nullptr;
    QTableView* framesView_ = nullptr;
    QTableView* watchesView_ = nullptr;
    QTableView* disassemblyView_ = nullptr;
    QLineEdit* address_ = nullptr;
    AnswerLabel* memoryError_ = nullptr;
    QLineEdit* watchLine_ = nullptr;
    QtProgramPanel* program_ = nullptr;
    // The memory's first address before it grew upward, to keep the rows in place.
    std::uint64_t memoryTop_ = 0;
    bool growing_ = false;
};

} // namespace vt
