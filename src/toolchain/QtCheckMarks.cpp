/*
 * Shows the result of a check while typing as outlined marks and moves the caret between them.
 * show replaces the marks of the check before, mapping each line from the expanded text back to
 * the editor's. step works from the caret and the marks' present lines, so it keeps no position of
 * its own.
 */
#include "toolchain/QtCheckMarks.h"

#include "document/ExpandedLines.h"
#include "document/RolledBlocks.h"

#include "platform/qt/QtText.h"
#include "toolchain/CheckResult.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <string_view>
#include <vector>

namespace vt {

namespace {

// Paler than the build's red and orange: the check is a hint while typing, the build's word
// is the last.
const QColor kErrorColour(235, 120, 120);
const QColor kWarningColour(240, 185, 90);

// The build's shapes drawn as outlines, so that a glance tells the two apart.
QPixmap markImage(bool warning)
{
    return QtCodeEditor::markPicture([&](QPainter& p) {
        const QColor colour = warning ? kWarningColour : kErrorColour;
        // This pen also draws the sign below, which therefore has the outline's colour and stands
        // out on the white filling.
        p.setPen(QPen(colour, 1.5));
        p.setBrush(Qt::white);
        if (warning) {
            const QPointF corners[] = {{7, 1}, {13, 13}, {1, 13}};
            p.drawPolygon(corners, 3);
        } else {
            p.drawEllipse(QRectF(1, 1, 12, 12));
        }
        QFont font = p.font();
        font.setPixelSize(warning ? 9 : 10);
        font.setBold(true);
        p.setFont(font);
        p.drawText(warning ? QRect(0, 3, 14, 11) : p.window(), Qt::AlignCenter, warning ? "!" : "x");
    });
}

bool hasBuildMark(const QtCodeEditor& editor, int line)
{
    return editor.hasMark(MarkKind::BuildError, line) || editor.hasMark(MarkKind::BuildWarning, line);
}

} // namespace

QtCheckMarks::QtCheckMarks(QtCodeEditor& editor)
    : QObject(&editor),
      QtLineMarks(*this, editor, {MarkKind::CheckWarning, MarkKind::CheckError, IndicatorKind::CheckWarning, IndicatorKind::CheckError},
                  markImage(true), markImage(false), kWarningColour, kErrorColour) {}

void QtCheckMarks::show(const CheckResult& result, const RolledBlocks& blocks)
{
    clear();
    // A result arrives only for the text as it was checked: a key meanwhile cancels the check.
    const std::string_view text = editor_.documentView();
    const std::vector<int> origins = blocks.mayExpand(text) ? ExpandedLineOrigins(blocks, text) : std::vector<int>();
    for (const MessageMark& mark : result.marks) {
        const int line = EditorLineOf(origins, mark.line);
        // A line the build has marked keeps that mark alone. Being left out here, it is also
        // passed over by step.
        if (!hasBuildMark(editor_, line))
            add(line, mark.warning, toQ(mark.tooltip));
    }
}

bool QtCheckMarks::step(bool forward)
{
    std::vector<int> lines;
    // The marks' lines are asked for now, as edits may have moved them; 0 stands for a mark
    // without a line and is left out.
    for (int m = 0; m < count(); ++m)
        if (const int at = line(m))
            lines.push_back(at);
    if (lines.empty())
        return false;
    std::sort(lines.begin(), lines.end());
    const int caret = editor_.caretLine();
    int to = 0;
    if (forward) {
        // With marks on 4, 9 and 20 and the caret on 9, upper_bound passes over 9 itself and gives
        // 20. From 20 it reaches the end, and the step wraps round to 4.
        const auto next = std::upper_bound(lines.begin(), lines.end(), caret);
        to = next == lines.end() ? lines.front() : *next;
    } else {
        // Backwards with the same marks, lower_bound stops at 9 for a caret on 9, and the entry
        // before it is 4. A caret on 4 or above it finds nothing earlier and wraps round to 20.
        const auto next = std::lower_bound(lines.begin(), lines.end(), caret);
        to = next == lines.begin() ? lines.back() : *(next - 1);
    }
    editor_.gotoLineKeepColumn(to);
    editor_.setActiveLineHighlight(true);
    editor_.setFocus();
    return true;
}

} // namespace vt
