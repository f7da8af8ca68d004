#include "toolchain/QtCheckMarks.h"

#include "document/ExpandedLines.h"
#include "document/RolledBlocks.h"

#include "platform/qt/QtText.h"
#include "toolchain/CheckResult.h"

#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace vt {

namespace {

// Paler than the build's red and orange: the check is a hint while typing, the build's word
// is the last.
const QColor kErrorColour(235, 120, 120);
const QColor kWarningColour(240, 185, 90);

// The build's shapes drawn as outlines, so that a glance tells the two apart.
QPixmap markImage(bool warning)
{
    QPixmap image(14, 14);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = warning ? kWarningColour : kErrorColour;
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
    p.drawText(warning ? QRect(0, 3, 14, 11) : image.rect(), Qt::AlignCenter, warning ? "!" : "x");
    return image;
}

bool hasBuildMark(const QtCodeEditor& editor, int line)
{
    return editor.hasMark(MarkKind::BuildError, line) || editor.hasMark(MarkKind::BuildWarning, line);
}

} // namespace

QtCheckMarks::QtCheckMarks(QtCodeEditor& editor) : QObject(&editor), editor_(editor)
{
    editor_.defineMark(MarkKind::CheckWarning, markImage(true));
    editor_.defineMark(MarkKind::CheckError, markImage(false));
    editor_.defineIndicator(IndicatorKind::CheckWarning, QtCodeEditor::IndicatorStyle::Squiggle, kWarningColour);
    editor_.defineIndicator(IndicatorKind::CheckError, QtCodeEditor::IndicatorStyle::Squiggle, kErrorColour);
    editor_.addToolTipSource(*this, [this](const QtCodeEditor::ViewPlace& place) { return tipAt(place); });
    connect(&editor_, &QtCodeEditor::marksOutdated, this, &QtCheckMarks::clear);
}

void QtCheckMarks::show(const CheckResult& result, const RolledBlocks& blocks)
{
    clear();
    // A result arrives only for the text as it was checked: a key meanwhile cancels the check.
    const std::string_view text = editor_.documentView();
    const std::vector<int> origins = blocks.mayExpand(text) ? ExpandedLineOrigins(blocks, text) : std::vector<int>();
    for (const MessageMark& mark : result.marks) {
        const int line = EditorLineOf(origins, mark.line);
        if (!hasBuildMark(editor_, line))
            add(line, mark.warning, toQ(mark.tooltip));
    }
}

void QtCheckMarks::add(int line, bool warning, const QString& message)
{
    Mark mark;
    mark.handle = editor_.addMark(warning ? MarkKind::CheckWarning : MarkKind::CheckError, line);
    if (mark.handle < 0)
        return;
    mark.warning = warning;
    mark.message = message;
    // The squiggle runs under the line's text, from its first character that is no blank.
    const std::string_view text = editor_.lineRangeBytes(line - 1, 1);
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::size_t indent = std::min(text.find_first_not_of(" \t"), end);
    const long start = editor_.position(line - 1, 0);
    editor_.fillIndicator(warning ? IndicatorKind::CheckWarning : IndicatorKind::CheckError, start + long(indent),
                          start + long(end));
    marks_.push_back(std::move(mark));
}

void QtCheckMarks::clear()
{
    if (marks_.empty())
        return;
    editor_.clearMarks(MarkKind::CheckWarning);
    editor_.clearMarks(MarkKind::CheckError);
    editor_.clearIndicator(IndicatorKind::CheckWarning);
    editor_.clearIndicator(IndicatorKind::CheckError);
    marks_.clear();
}

bool QtCheckMarks::step(bool forward)
{
    std::vector<int> lines;
    for (int m = 0; m < count(); ++m)
        if (const int at = line(m))
            lines.push_back(at);
    if (lines.empty())
        return false;
    std::sort(lines.begin(), lines.end());
    const int caret = editor_.caretLine();
    int to = 0;
    if (forward) {
        const auto next = std::upper_bound(lines.begin(), lines.end(), caret);
        to = next == lines.end() ? lines.front() : *next;
    } else {
        const auto next = std::lower_bound(lines.begin(), lines.end(), caret);
        to = next == lines.begin() ? lines.back() : *(next - 1);
    }
    editor_.gotoLineKeepColumn(to);
    editor_.setActiveLineHighlight(true);
    editor_.setFocus();
    return true;
}

int QtCheckMarks::line(int mark) const
{
    if (mark < 0 || mark >= count())
        return 0;
    return editor_.markLine(marks_[std::size_t(mark)].handle);
}

bool QtCheckMarks::isWarning(int mark) const
{
    return mark >= 0 && mark < count() && marks_[std::size_t(mark)].warning;
}

QString QtCheckMarks::tip(int line) const
{
    QStringList messages;
    for (int m = 0; m < count(); ++m)
        if (this->line(m) == line + 1 && !messages.contains(marks_[std::size_t(m)].message))
            messages << marks_[std::size_t(m)].message;
    return messages.join('\n');
}

QString QtCheckMarks::tipAt(const QtCodeEditor::ViewPlace& place) const
{
    if (marks_.empty() || place.line == 0)
        return {};
    if (place.inMargin)
        return tip(place.line - 1);
    for (const IndicatorKind kind : {IndicatorKind::CheckWarning, IndicatorKind::CheckError})
        if (editor_.hasIndicator(kind, place.position))
            return tip(place.line - 1);
    return {};
}

} // namespace vt
