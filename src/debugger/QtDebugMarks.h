#pragma once
// What debugging in the window shows in the editor: breakpoints in the mark margin, which
// follow their lines through edits as every mark does, and the line where the program
// stopped (an arrow and a line background). Lines are from 1.

#include <vector>

namespace vt {

class QtCodeEditor;

class QtDebugMarks {
public:
    // Defines the pictures on the editor.
    explicit QtDebugMarks(QtCodeEditor& editor);

    // Returns whether the line has a breakpoint now.
    bool toggleBreakpoint(int line);
    bool hasBreakpoint(int line) const;
    std::vector<int> breakpointLines() const;
    // The arrow and the background on the line, the caret at its start and the line in view;
    // 0 takes them away.
    void showStopLine(int line);

private:
    QtCodeEditor& editor_;
};

} // namespace vt
