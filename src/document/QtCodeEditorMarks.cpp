// Marks on the editor: the kinds of line marks (markers) and text marks (indicators) that
// features define with their pictures and colours, the clicks in the mark margin, and the
// tooltips of the text area. Markers and indicators are the component's own decorations: they
// move with the lines and are no part of the text or of its undo steps.

#include "document/QtCodeEditor.h"

#include "ui/MarkTable.h"
#include "document/QtCodeEditorSurface.h"
#include "platform/qt/QtPlainText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <algorithm>

namespace vt {

namespace {

constexpr int kMarkMargin = marginNumber(MarginKind::Marks);

// Tooltips of the viewport: the component shows none of its own there.
class ToolTips final : public QObject {
public:
    // The function is copied, but the viewport is held by reference and must outlive this filter.
    ToolTips(const std::function<QString(const QPoint&)>& tipAt, QWidget& viewport, QObject* parent)
        : QObject(parent), tipAt_(tipAt), viewport_(viewport)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt_(help->pos());
        // An empty tip also takes down the one still showing from the place before.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            ShowPlainToolTip(help->globalPos(), tip, &viewport_);
        // The event ends here even without a tip, so the viewport does not handle it as well.
        return true;
    }

private:
    std::function<QString(const QPoint&)> tipAt_;
    QWidget& viewport_;
};

} // namespace

void QtCodeEditor::setUpMarks()
{
    surface_->setMarginType(kMarkMargin, QsciScintilla::SymbolMargin);
    surface_->setMarginWidth(kMarkMargin, 16);
    // A kind shows in the margin once it is defined with a picture.
    surface_->setMarginMarkerMask(kMarkMargin, 0);
    // The component reports clicks only for margins made sensitive; without this markMarginClicked
    // would not be emitted.
    surface_->setMarginSensitivity(kMarkMargin, true);
    connect(surface_, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == kMarkMargin)
            emit markMarginClicked(line + 1);
    });
    // The editor is the filter's parent and deletes it, which matters because the function it
    // holds captures the editor.
    surface_->viewport()->installEventFilter(
        new ToolTips([this](const QPoint& at) { return toolTipAt(at); }, *surface_->viewport(), this));
}

void QtCodeEditor::defineMark(MarkKind kind, const QPixmap& picture)
{
    const int number = markerNumber(kind);
    surface_->markerDefine(picture, number);
    // Adds this kind's bit and keeps those of the kinds defined before: marker number 3 adds 8 to
    // the mask.
    surface_->setMarginMarkerMask(kMarkMargin, surface_->marginMarkerMask(kMarkMargin) | (1 << number));
}

QPixmap QtCodeEditor::markPicture(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(14, 14);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return picture;
}

// The kind is not added to the margin's mask: it colours the whole line behind the text and has no
// picture in the margin.
void QtCodeEditor::defineLineBackground(MarkKind kind, const QColor& colour)
{
    const int number = markerNumber(kind);
    surface_->markerDefine(QsciScintilla::Background, number);
    surface_->setMarkerBackgroundColor(colour, number);
}

// Nothing is drawn, but the marker still moves with its line, and markLines, hasMark and nextMark
// find it.
void QtCodeEditor::defineHiddenMark(MarkKind kind) { surface_->markerDefine(QsciScintilla::Invisible, markerNumber(kind)); }

std::vector<int> QtCodeEditor::markLines(MarkKind kind) const
{
    std::vector<int> lines;
    const unsigned mask = 1u << markerNumber(kind);
    // The search includes its starting line, so it goes on one line further after each hit. It
    // ends when the component returns -1.
    for (int line = surface_->markerFindNext(0, mask); line >= 0; line = surface_->markerFindNext(line + 1, mask))
        lines.push_back(line + 1);
    return lines;
}

// Returns the handle by which markLine finds the line again after edits, or -1 for a line outside
// the text. The same kind added twice to a line makes two markers with a handle each.
int QtCodeEditor::addMark(MarkKind kind, int line)
{
    if (line < 1 || line > lineCount())
        return -1;
    return surface_->markerAdd(line - 1, markerNumber(kind));
}

void QtCodeEditor::removeMark(MarkKind kind, int line)
{
    if (line >= 1 && line <= lineCount())
        surface_->markerDelete(line - 1, markerNumber(kind));
}

void QtCodeEditor::clearMarks(MarkKind kind) { surface_->markerDeleteAll(markerNumber(kind)); }

int QtCodeEditor::markLine(int handle) const
{
    if (handle < 0)
        return 0;
    // The component answers -1 for a handle it no longer knows, which becomes 0, the same "no
    // line" as for a negative handle.
    return int(sci(Sci::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(handle))) + 1;
}

bool QtCodeEditor::hasMark(MarkKind kind, int line) const
{
    return line >= 1 && line <= lineCount() && (surface_->markersAtLine(line - 1) & (1u << markerNumber(kind)));
}

int QtCodeEditor::nextMark(MarkKind kind, int line) const
{
    return surface_->markerFindNext(std::max(line, 1) - 1, 1u << markerNumber(kind)) + 1;
}

// ---- Text marks --------------------------------------------------------------------

void QtCodeEditor::defineIndicator(IndicatorKind kind, IndicatorStyle style, const QColor& colour)
{
    const auto number = static_cast<unsigned long>(indicatorNumber(kind));
    switch (style) {
    case IndicatorStyle::Squiggle:
        sci(Sci::SCI_INDICSETSTYLE, number, Sci::INDIC_SQUIGGLE);
        break;
    }
    // The component wants red in the lowest byte: red 255, green 128, blue 0 becomes 0x0080FF.
    sci(Sci::SCI_INDICSETFORE, number, long(colour.red() | colour.green() << 8 | colour.blue() << 16));
    // Drawn under the text, so the characters stay on top of the mark.
    sci(Sci::SCI_INDICSETUNDER, number, 1);
}

// The range is in byte positions and leaves out the one at its end; an empty or reversed range
// does nothing.
void QtCodeEditor::fillIndicator(IndicatorKind kind, long from, long to)
{
    if (to <= from)
        return;
    // Filling and clearing work on the component's current indicator, so it is chosen anew before
    // each of them.
    sci(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicatorNumber(kind)));
    sci(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), to - from);
}

void QtCodeEditor::clearIndicator(IndicatorKind kind)
{
    sci(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicatorNumber(kind)));
    sci(Sci::SCI_INDICATORCLEARRANGE, 0, sci(Sci::SCI_GETLENGTH));
}

bool QtCodeEditor::hasIndicator(IndicatorKind kind, long position) const
{
    // This query names its indicator itself and does not depend on the current one.
    return sci(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicatorNumber(kind)), position) != 0;
}

// ---- Tooltips --------------------------------------------------------------------

QtCodeEditor::ViewPlace QtCodeEditor::placeAt(const QPoint& at) const
{
    // The margins' widths add up to the x where the text area begins: widths of 40, 16 and 0 put a
    // point at x 30 in the margins, and its line is looked up at x 56.
    long marginsWidth = 0;
    for (int margin = kFirstMargin; margin < kMarginLimit; ++margin)
        marginsWidth += sci(Sci::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin));
    ViewPlace place;
    if (at.x() < marginsWidth) {
        // The line beside the point, as the text starts right of the margins.
        const long position = sci(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(marginsWidth), at.y());
        place.line = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))) + 1;
        place.inMargin = true;
        return place;
    }
    // Unlike the lookup above, this one gives -1 when no character is near the point. The place
    // then goes back as it was constructed, with neither line nor position set.
    const long position = sci(Sci::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(at.x()), at.y());
    if (position < 0)
        return place;
    place.line = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))) + 1;
    place.position = position;
    return place;
}

// Sources are asked in the order they were added, and the first tip that is not empty wins.
void QtCodeEditor::addToolTipSource(const QObject& owner, std::function<QString(const ViewPlace&)> source)
{
    toolTipSources_.push_back({&owner, std::move(source)});
}

QString QtCodeEditor::toolTipAt(const QPoint& at) const
{
    if (toolTipSources_.empty())
        return {};
    const ViewPlace place = placeAt(at);
    // A source whose owner is null is passed over without calling its function.
    for (const ToolTipSource& source : toolTipSources_)
        if (QString tip = source.owner ? source.tip(place) : QString(); !tip.isEmpty())
            return tip;
    return {};
}

void QtCodeEditor::setReadOnly(bool on)
{
    // An open completion list goes first, as its choice could no longer be put into the text.
    if (on)
        closeCompletions();
    surface_->setReadOnly(on);
}

bool QtCodeEditor::isReadOnly() const { return surface_->isReadOnly(); }

} // namespace vt
