// What debugging in the window shows in the editor: breakpoints as markers in the bookmark
// margin (they follow their lines through edits, as every marker does), the line where the
// program stopped (an arrow and a line background), and the text read-only meanwhile.

#include "document/QtCodeEditor.h"

#include "document/MarkTable.h"
#include "document/QtCodeEditorSurface.h"

#include <QPainter>
#include <QPixmap>

namespace vt {

namespace {

// Keeps the debugger's marks in the component itself: no list of breakpoints and no stop line is
// stored here, so queries read the markers back. setUpDebugMarks has to run first, since it gives
// the marker numbers their looks and lets the margin show them. A margin click only goes out as
// breakpointClicked; the marker changes when toggleBreakpoint is called. Callers count lines from
// 1 and the component from 0, so the methods shift by one on the way in and out.
constexpr int kBreakpointMarker = markerNumber(MarkKind::Breakpoint);
constexpr int kStopArrowMarker = markerNumber(MarkKind::StopArrow);
constexpr int kStopLineMarker = markerNumber(MarkKind::StopLine);
constexpr int kBookmarkMargin = marginNumber(MarginKind::Marks);

QPixmap breakpointImage()
{
    QPixmap image(14, 14);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 0, 0));
    p.setBrush(QColor(200, 20, 20));
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return image;
}

QPixmap arrowImage()
{
    QPixmap image(14, 14);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 70, 0));
    p.setBrush(QColor(250, 210, 0));
    const QPointF arrow[] = {{1, 4}, {7, 4}, {7, 0.5}, {13.5, 7}, {7, 13.5}, {7, 10}, {1, 10}};
    p.drawPolygon(arrow, 7);
    return image;
}

} // namespace

void QtCodeEditor::setUpDebugMarks()
{
    surface_->markerDefine(breakpointImage(), kBreakpointMarker);
    surface_->markerDefine(arrowImage(), kStopArrowMarker);
    surface_->markerDefine(QsciScintilla::Background, kStopLineMarker);
    surface_->setMarkerBackgroundColor(QColor(255, 240, 150), kStopLineMarker);
    // Added to the mask already there, so marks set up earlier stay visible. The stop line's
    // marker is left out because Scintilla colours the whole line only for a marker that no margin
    // shows.
    surface_->setMarginMarkerMask(kBookmarkMargin, surface_->marginMarkerMask(kBookmarkMargin) |
                                                       (1 << kBreakpointMarker) | (1 << kStopArrowMarker));
    surface_->setMarginSensitivity(kBookmarkMargin, true);
    connect(surface_, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == kBookmarkMargin)
            emit breakpointClicked(line + 1);
    });
}

// Returns whether the line has a breakpoint afterwards, so false means either removed or a line
// outside the text.
bool QtCodeEditor::toggleBreakpoint(int line)
{
    if (line < 1 || line > lineCount())
        return false;
    if (surface_->markersAtLine(line - 1) & (1u << kBreakpointMarker)) {
        surface_->markerDelete(line - 1, kBreakpointMarker);
        return false;
    }
    surface_->markerAdd(line - 1, kBreakpointMarker);
    return true;
}

bool QtCodeEditor::hasBreakpoint(int line) const
{
    return line >= 1 && line <= lineCount() && (surface_->markersAtLine(line - 1) & (1u << kBreakpointMarker));
}

std::vector<int> QtCodeEditor::breakpointLines() const
{
    std::vector<int> lines;
    for (int line = surface_->markerFindNext(0, 1 << kBreakpointMarker); line >= 0;
         line = surface_->markerFindNext(line + 1, 1 << kBreakpointMarker))
        lines.push_back(line + 1);
    return lines;
}

// The old marks go before the range check, so a line such as 0 just clears them.
void QtCodeEditor::showStopLine(int line)
{
    surface_->markerDeleteAll(kStopArrowMarker);
    surface_->markerDeleteAll(kStopLineMarker);
    if (line < 1 || line > lineCount())
        return;
    surface_->markerAdd(line - 1, kStopArrowMarker);
    surface_->markerAdd(line - 1, kStopLineMarker);
    // Centred before the caret moves, as moving it scrolls the line into view, perhaps only at the
    // edge.
    centreIfHidden(line - 1);
    surface_->setCursorPosition(line - 1, 0);
    surface_->ensureLineVisible(line - 1);
}

void QtCodeEditor::setReadOnlyForDebugging(bool on) { surface_->setReadOnly(on); }

bool QtCodeEditor::isReadOnly() const { return surface_->isReadOnly(); }

} // namespace vt
