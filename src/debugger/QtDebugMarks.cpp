/*
 * Shows breakpoints and the stop line in a code editor. The constructor defines the pictures and
 * the line colour there; the other methods add, remove and look up marks. No list of breakpoints
 * is kept here, so each answer comes from the editor's marks as they stand at that moment.
 */
#include "debugger/QtDebugMarks.h"

#include "document/QtCodeEditor.h"

#include <QPainter>
#include <QPixmap>

namespace vt {

namespace {

QPixmap breakpointImage()
{
    return QtCodeEditor::markPicture([&](QPainter& p) {
        p.setPen(QColor(120, 0, 0));
        p.setBrush(QColor(200, 20, 20));
        p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    });
}

QPixmap arrowImage()
{
    return QtCodeEditor::markPicture([&](QPainter& p) {
        p.setPen(QColor(90, 70, 0));
        p.setBrush(QColor(250, 210, 0));
        const QPointF arrow[] = {{1, 4}, {7, 4}, {7, 0.5}, {13.5, 7}, {7, 13.5}, {7, 10}, {1, 10}};
        p.drawPolygon(arrow, 7);
    });
}

} // namespace

QtDebugMarks::QtDebugMarks(QtCodeEditor& editor) : editor_(editor)
{
    editor_.defineMark(MarkKind::Breakpoint, breakpointImage());
    editor_.defineMark(MarkKind::StopArrow, arrowImage());
    editor_.defineLineBackground(MarkKind::StopLine, QColor(255, 240, 150));
}

bool QtDebugMarks::toggleBreakpoint(int line)
{
    // A line outside the text changes nothing and has no breakpoint, hence false.
    if (line < 1 || line > editor_.lineCount())
        return false;
    if (editor_.hasMark(MarkKind::Breakpoint, line)) {
        editor_.removeMark(MarkKind::Breakpoint, line);
        return false;
    }
    editor_.addMark(MarkKind::Breakpoint, line);
    return true;
}

bool QtDebugMarks::hasBreakpoint(int line) const { return editor_.hasMark(MarkKind::Breakpoint, line); }

std::vector<int> QtDebugMarks::breakpointLines() const
{
    std::vector<int> lines;
    // Searching on from line + 1 steps past the mark just found; a result of 0 or less ends the
    // loop.
    for (int line = editor_.nextMark(MarkKind::Breakpoint, 1); line > 0; line = editor_.nextMark(MarkKind::Breakpoint, line + 1))
        lines.push_back(line);
    return lines;
}

void QtDebugMarks::showStopLine(int line)
{
    // Cleared before the range check, so 0 or a line past the end leaves no old arrow behind.
    editor_.clearMarks(MarkKind::StopArrow);
    editor_.clearMarks(MarkKind::StopLine);
    if (line < 1 || line > editor_.lineCount())
        return;
    editor_.addMark(MarkKind::StopArrow, line);
    editor_.addMark(MarkKind::StopLine, line);
    editor_.gotoLine(line);
}

} // namespace vt
