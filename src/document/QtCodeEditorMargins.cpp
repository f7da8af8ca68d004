// The line numbers margin and the looks of the text area: tab width, edge line, selection
// colours.

#include "document/QtCodeEditor.h"

#include "ui/MarkTable.h"
#include "document/QtCodeEditorSurface.h"

namespace vt {

namespace {

constexpr int kNumberMargin = marginNumber(MarginKind::LineNumbers);
constexpr int kMinLineDigits = 3;

} // namespace

void QtCodeEditor::setUpMargins()
{
    surface_->setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    surface_->setMarginMarkerMask(kNumberMargin, 0);
    setUpMarks();
    updateLineNumberWidth();
}

void QtCodeEditor::updateLineNumberWidth()
{
    int digits = kMinLineDigits;
    for (int n = lineCount(); n >= 1000; n /= 10)
        ++digits;
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    surface_->setMarginWidth(kNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

int QtCodeEditor::lineNumberWidth() const { return surface_->marginWidth(kNumberMargin); }

// ---- Looks -----------------------------------------------------------------------

void QtCodeEditor::setActiveLineHighlight(bool on)
{
    if (on == activeLine_)
        return;
    activeLine_ = on;
    surface_->setCaretLineVisible(on);
}

void QtCodeEditor::setTabWidth(int width) { surface_->setTabWidth(width); }

int QtCodeEditor::tabWidth() const { return surface_->tabWidth(); }

void QtCodeEditor::setEdgeColumn(int column)
{
    if (column <= 0) {
        surface_->setEdgeMode(QsciScintilla::EdgeNone);
        return;
    }
    surface_->setEdgeMode(QsciScintilla::EdgeLine);
    surface_->setEdgeColumn(column);
}

void QtCodeEditor::setEdgeColour(const QColor& colour) { surface_->setEdgeColor(colour); }

void QtCodeEditor::setSelectionBackground(const QColor& colour) { surface_->setSelectionBackgroundColor(colour); }

void QtCodeEditor::setSelectionForeground(const QColor& colour) { surface_->setSelectionForegroundColor(colour); }

QWidget* QtCodeEditor::viewport() const { return surface_->viewport(); }

QScrollBar* QtCodeEditor::verticalScrollBar() const { return surface_->verticalScrollBar(); }

} // namespace vt
