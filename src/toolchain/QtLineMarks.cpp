/*
 * Puts warnings and errors on the editor's lines and answers which message belongs to a place. A
 * mark's number is its index in marks_, where its message and the editor's handle are kept; its
 * line is asked of the editor each time, as edits move it. Symbols and squiggles are cleared by
 * kind, so two lists on one editor need different kinds.
 */
#include "toolchain/QtLineMarks.h"

#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace vt {

QtLineMarks::QtLineMarks(QObject& owner, QtCodeEditor& editor, Kinds kinds, const QPixmap& warningPicture,
                         const QPixmap& errorPicture, const QColor& warningColour, const QColor& errorColour)
    : editor_(editor), kinds_(kinds)
{
    editor_.defineMark(kinds_.warning, warningPicture);
    editor_.defineMark(kinds_.error, errorPicture);
    editor_.defineIndicator(kinds_.warningSquiggle, QtCodeEditor::IndicatorStyle::Squiggle, warningColour);
    editor_.defineIndicator(kinds_.errorSquiggle, QtCodeEditor::IndicatorStyle::Squiggle, errorColour);
    // Both lambdas hold this, so the object must stay at its address for as long as owner lives.
    editor_.addToolTipSource(owner, [this](const QtCodeEditor::ViewPlace& place) { return tipAt(place); });
    QObject::connect(&editor_, &QtCodeEditor::marksOutdated, &owner, [this] { clear(); });
}

int QtLineMarks::add(int line, bool warning, const QString& message)
{
    Mark mark;
    mark.handle = editor_.addMark(warning ? kinds_.warning : kinds_.error, line);
    // A refused line gets no squiggle and uses up no number.
    if (mark.handle < 0)
        return -1;
    mark.warning = warning;
    mark.message = message;
    // The squiggle runs under the line's text (its line break left out), from its first
    // character that is no blank.
    const std::string_view text = editor_.lineRangeBytes(line - 1, 1);
    const long start = editor_.position(line - 1, 0);
    // For "  mov ax" the indent is 2 and the squiggle covers bytes 2 to 8 of the line. A blank
    // line finds nothing, and min() turns that into its length, which makes the range empty.
    const std::size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
    editor_.fillIndicator(warning ? kinds_.warningSquiggle : kinds_.errorSquiggle, start + long(indent),
                          start + long(text.size()));
    marks_.push_back(std::move(mark));
    return int(marks_.size()) - 1;
}

void QtLineMarks::clear()
{
    // All numbers given out by add() are void after this.
    if (marks_.empty())
        return;
    editor_.clearMarks(kinds_.warning);
    editor_.clearMarks(kinds_.error);
    editor_.clearIndicator(kinds_.warningSquiggle);
    editor_.clearIndicator(kinds_.errorSquiggle);
    marks_.clear();
}

int QtLineMarks::line(int mark) const
{
    if (mark < 0 || mark >= count())
        return 0;
    return editor_.markLine(marks_[std::size_t(mark)].handle);
}

bool QtLineMarks::isWarning(int mark) const
{
    return mark >= 0 && mark < count() && marks_[std::size_t(mark)].warning;
}

QString QtLineMarks::tip(int line) const
{
    QStringList messages;
    for (int m = 0; m < count(); ++m)
        if (this->line(m) == line + 1 && !messages.contains(marks_[std::size_t(m)].message))
            messages << marks_[std::size_t(m)].message;
    return messages.join('\n');
}

QString QtLineMarks::tipAt(const QtCodeEditor::ViewPlace& place) const
{
    if (marks_.empty() || place.line == 0)
        return {};
    if (place.inMargin)
        return tip(place.line - 1);
    // In the text only the squiggle itself answers, but then with all messages of the line, of
    // both kinds.
    for (const IndicatorKind kind : {kinds_.warningSquiggle, kinds_.errorSquiggle})
        if (editor_.hasIndicator(kind, place.position))
            return tip(place.line - 1);
    return {};
}

} // namespace vt
