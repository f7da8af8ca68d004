#include "toolchain/QtBuildMarks.h"

#include "document/ExpandedLines.h"
#include "document/RolledBlocks.h"
#include "platform/qt/QtText.h"
#include "toolchain/QtMessagesPanel.h"

#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace vt {

namespace {

const QColor kErrorColour(210, 30, 30);
const QColor kWarningColour(220, 140, 0);

QPixmap markImage(bool warning)
{
    QPixmap image(14, 14);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(warning ? kWarningColour : kErrorColour);
    if (warning) {
        const QPointF corners[] = {{7, 0.5}, {13.5, 13.5}, {0.5, 13.5}};
        p.drawPolygon(corners, 3);
    } else {
        p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    }
    QFont font = p.font();
    font.setPixelSize(warning ? 10 : 11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(warning ? QRect(0, 3, 14, 11) : image.rect(), Qt::AlignCenter, warning ? "!" : "x");
    return image;
}

} // namespace

QtBuildMarks::QtBuildMarks(QtCodeEditor& editor, QtMessagesPanel& messages)
    : QObject(&editor), editor_(editor), messages_(messages)
{
    editor_.defineMark(MarkKind::BuildWarning, markImage(true));
    editor_.defineMark(MarkKind::BuildError, markImage(false));
    editor_.defineIndicator(IndicatorKind::BuildWarning, QtCodeEditor::IndicatorStyle::Squiggle, kWarningColour);
    editor_.defineIndicator(IndicatorKind::BuildError, QtCodeEditor::IndicatorStyle::Squiggle, kErrorColour);
    editor_.addToolTipSource(*this, [this](const QtCodeEditor::ViewPlace& place) { return tipAt(place); });
    connect(&editor_, &QtCodeEditor::marksOutdated, this, &QtBuildMarks::clear);
}

void QtBuildMarks::markMessages(const RolledBlocks& blocks)
{
    clear();
    const std::string_view text = editor_.documentView();
    messages_.setLineOrigins(blocks.mayExpand(text) ? ExpandedLineOrigins(blocks, text) : std::vector<int>());
    messages_.markMessages(editor_.lineCount(), [this](int line, bool warning, const std::string& tooltip) {
        return add(line, warning, toQ(tooltip));
    });
}

void QtBuildMarks::step(bool forward)
{
    // New and Open took the marks away with the text they were made for.
    if (marks_.empty())
        messages_.forgetMarks();
    const int mark = messages_.stepToMarked(forward);
    if (mark < 0)
        return;
    // The mark has followed its line through the edits since the build.
    if (const int at = line(mark))
        editor_.gotoLineKeepColumn(at);
    editor_.setActiveLineHighlight(true);
    editor_.setFocus();
}

int QtBuildMarks::add(int line, bool warning, const QString& message)
{
    Mark mark;
    mark.handle = editor_.addMark(warning ? MarkKind::BuildWarning : MarkKind::BuildError, line);
    if (mark.handle < 0)
        return -1;
    mark.warning = warning;
    mark.message = message;
    // The squiggle runs under the line's text, from its first character that is no blank.
    const std::string_view text = editor_.lineRangeBytes(line - 1, 1);
    const long start = editor_.position(line - 1, 0);
    const std::size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
    editor_.fillIndicator(warning ? IndicatorKind::BuildWarning : IndicatorKind::BuildError, start + long(indent),
                          start + long(text.size()));
    marks_.push_back(std::move(mark));
    return int(marks_.size()) - 1;
}

void QtBuildMarks::clear()
{
    if (marks_.empty())
        return;
    editor_.clearMarks(MarkKind::BuildWarning);
    editor_.clearMarks(MarkKind::BuildError);
    editor_.clearIndicator(IndicatorKind::BuildWarning);
    editor_.clearIndicator(IndicatorKind::BuildError);
    marks_.clear();
}

int QtBuildMarks::line(int mark) const
{
    if (mark < 0 || mark >= int(marks_.size()))
        return 0;
    return editor_.markLine(marks_[std::size_t(mark)].handle);
}

bool QtBuildMarks::isWarning(int mark) const
{
    return mark >= 0 && mark < int(marks_.size()) && marks_[std::size_t(mark)].warning;
}

QString QtBuildMarks::tip(int line) const
{
    QStringList messages;
    for (int m = 0; m < int(marks_.size()); ++m)
        if (this->line(m) == line + 1 && !messages.contains(marks_[std::size_t(m)].message))
            messages << marks_[std::size_t(m)].message;
    return messages.join('\n');
}

QString QtBuildMarks::tipAt(const QtCodeEditor::ViewPlace& place) const
{
    if (marks_.empty() || place.line == 0)
        return {};
    if (place.inMargin)
        return tip(place.line - 1);
    for (const IndicatorKind kind : {IndicatorKind::BuildWarning, IndicatorKind::BuildError})
        if (editor_.hasIndicator(kind, place.position))
            return tip(place.line - 1);
    return {};
}

} // namespace vt
