// The marks of the build's messages: a symbol in the bookmark margin, a squiggle under the
// line's text and the messages as a tooltip. Markers and indicators are the component's own
// decorations: they move with the lines and are no part of the text or of its undo steps.

#include "document/QtCodeEditor.h"

#include "document/MarkTable.h"
#include "document/QtCodeEditorSurface.h"
#include "platform/qt/QtPlainText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace vt {

namespace {

constexpr int kWarningMarker = markerNumber(MarkKind::BuildWarning);
constexpr int kErrorMarker = markerNumber(MarkKind::BuildError);
constexpr int kWarningIndicator = indicatorNumber(IndicatorKind::BuildWarning);
constexpr int kErrorIndicator = indicatorNumber(IndicatorKind::BuildError);
constexpr int kMarkMargin = marginNumber(MarginKind::Marks);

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

// Tooltips of the viewport: the component shows none of its own there.
class MarkTips final : public QObject {
public:
    MarkTips(QtCodeEditor& editor, QObject* parent) : QObject(parent), editor_(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = editor_.messageMarkTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            ShowPlainToolTip(help->globalPos(), tip, editor_.viewport());
        return true;
    }

private:
    QtCodeEditor& editor_;
};

} // namespace

void QtCodeEditor::setUpMessageMarks()
{
    surface_->markerDefine(markImage(true), kWarningMarker);
    surface_->markerDefine(markImage(false), kErrorMarker);
    surface_->setMarginMarkerMask(kMarkMargin, ((1 << kBookmarks) - 1) | (1 << kWarningMarker) | (1 << kErrorMarker));
    for (const auto& [indicator, colour] : {std::pair{kWarningIndicator, kWarningColour}, {kErrorIndicator, kErrorColour}}) {
        sci(Sci::SCI_INDICSETSTYLE, static_cast<unsigned long>(indicator), Sci::INDIC_SQUIGGLE);
        sci(Sci::SCI_INDICSETFORE, static_cast<unsigned long>(indicator),
            long(colour.red() | colour.green() << 8 | colour.blue() << 16));
        // Drawn under the text, so that letters stay readable.
        sci(Sci::SCI_INDICSETUNDER, static_cast<unsigned long>(indicator), 1);
    }
    surface_->viewport()->installEventFilter(new MarkTips(*this, this));
}

int QtCodeEditor::addMessageMark(int line, bool warning, const QString& message)
{
    if (line < 1 || line > lineCount())
        return -1;
    const int at = line - 1;
    MessageMark mark;
    mark.handle = surface_->markerAdd(at, warning ? kWarningMarker : kErrorMarker);
    if (mark.handle < 0)
        return -1;
    mark.warning = warning;
    mark.message = message;
    // The squiggle runs under the line's text, from its first character that is no blank.
    const long start = sci(Sci::SCI_GETLINEINDENTPOSITION, static_cast<unsigned long>(at));
    const long end = sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(at));
    if (end > start) {
        sci(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(warning ? kWarningIndicator : kErrorIndicator));
        sci(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
    }
    marks_.push_back(std::move(mark));
    return int(marks_.size()) - 1;
}

void QtCodeEditor::clearMessageMarks()
{
    if (marks_.empty())
        return;
    surface_->markerDeleteAll(kWarningMarker);
    surface_->markerDeleteAll(kErrorMarker);
    const long length = sci(Sci::SCI_GETLENGTH);
    for (const int indicator : {kWarningIndicator, kErrorIndicator}) {
        sci(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
        sci(Sci::SCI_INDICATORCLEARRANGE, 0, length);
    }
    marks_.clear();
}

int QtCodeEditor::messageMarkLine(int mark) const
{
    if (mark < 0 || mark >= int(marks_.size()))
        return 0;
    return int(sci(Sci::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(marks_[std::size_t(mark)].handle))) + 1;
}

bool QtCodeEditor::messageMarkIsWarning(int mark) const
{
    return mark >= 0 && mark < int(marks_.size()) && marks_[std::size_t(mark)].warning;
}

QString QtCodeEditor::messageMarkTip(int line) const
{
    QStringList messages;
    for (int m = 0; m < int(marks_.size()); ++m)
        if (messageMarkLine(m) == line + 1 && !messages.contains(marks_[std::size_t(m)].message))
            messages << marks_[std::size_t(m)].message;
    return messages.join('\n');
}

QString QtCodeEditor::messageMarkTipAt(const QPoint& at) const
{
    if (marks_.empty())
        return {};
    long marginsWidth = 0;
    for (int margin = 0; margin < 5; ++margin)
        marginsWidth += sci(Sci::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin));
    if (at.x() < marginsWidth) {
        const long position = sci(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(marginsWidth), at.y());
        return messageMarkTip(int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))));
    }
    const long position = sci(Sci::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(at.x()), at.y());
    if (position < 0)
        return {};
    for (const int indicator : {kWarningIndicator, kErrorIndicator})
        if (sci(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), position))
            return messageMarkTip(int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))));
    return {};
}

} // namespace vt
