#pragma once
// The debugging panels, docks of the main window: the registers, the memory at an address
// or symbol with a line for an expression, and the program's terminal (its output, a line
// for its input). They are hidden until debugging starts.

#include "debugger/QtDebugModels.h"

#include <QObject>

class QDockWidget;
class QLabel;
class QLineEdit;
class QMainWindow;
class QTableView;

namespace vt {

class AnswerLabel;
class QtDebugger;
class QtProgramPanel;

class QtDebugPanels : public QObject {
public:
    QtDebugPanels(QMainWindow& window, QtDebugger& debugger, const MessageTexts& texts);

    // The docks: the registers, the memory, the program's terminal.
    const std::vector<QDockWidget*>& docks() const { return docks_; }
    QDockWidget* programDock() const { return docks_[2]; }
    // A new session: the program's output of the last one goes.
    void clearProgramOutput();
    // The session's registers, memory or expression changed (DebugChange bits).
    void refresh(unsigned what);
    void appendProgramOutput(const QByteArray& bytes);

    QtRegistersModel& registers() { return *registers_; }
    QtMemoryModel& memory() { return *memory_; }
    QLineEdit* memoryAddress() const { return address_; }
    QLineEdit* expression() const { return expression_; }
    QLabel* expressionValue() const;
    QtProgramPanel& program() const { return *program_; }

private:
    QMainWindow& window_;
    QtDebugger& debugger_;
    const MessageTexts& texts_;
    QtRegistersModel* registers_ = nullptr;
    QtMemoryModel* memory_ = nullptr;
    std::vector<QDockWidget*> docks_;
    QTableView* registerView_ = nullptr;
    QTableView* memoryView_ = nullptr;
    QLineEdit* address_ = nullptr;
    AnswerLabel* memoryError_ = nullptr;
    QLineEdit* expression_ = nullptr;
    AnswerLabel* value_ = nullptr;
    QtProgramPanel* program_ = nullptr;
};

} // namespace vt
