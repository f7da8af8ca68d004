// The line numbers margin, the text margin and the looks of the text area: tab width, edge line, selection
// colours.

#include "document/QtCodeEditor.h"

#include "ui/MarkTable.h"
#include "document/QtCodeEditorSurface.h"

#include <Qsci/qscistyle.h>

#include <QFontMetrics>

namespace vt {

namespace {

constexpr int kNumberMargin = marginNumber(MarginKind::LineNumbers);
// A floor of three digits keeps the number margin at one width until the text reaches 1000 lines.
constexpr int kMinLineDigits = 3;
constexpr int kTextMargin = marginNumber(MarginKind::Listing);

// The margin's two looks, numbered once for the whole program (the component's styles
// from the top down, clear of the highlighter's).
QsciStyle& marginStyle(bool dimmed)
{
    // Both styles are made at the first call and shared by all editors. Their fonts and colours
    // are rewritten by applyMarginLooks just before it applies them, so only their numbers are
    // lasting.
    static QsciStyle plain(-1);
    static QsciStyle dim(-1);
    return dimmed ? dim : plain;
}

} // namespace

void QtCodeEditor::setUpMargins()
{
    surface_->setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    surface_->setMarginMarkerMask(kNumberMargin, 0);
    setUpMarks();
    surface_->setMarginType(kTextMargin, QsciScintilla::TextMargin);
    surface_->setMarginMarkerMask(kTextMargin, 0);
    surface_->setMarginWidth(kTextMargin, 0);
    updateLineNumberWidth();
}

// The two blanks added to the widest text are the one setMarginText puts in front and one of room
// behind. An empty text closes the margin. The width is measured in the text font in force at the
// call.
void QtCodeEditor::setTextMarginRoom(const QString& widest)
{
    const int width = widest.isEmpty() ? 0 : QFontMetrics(textFont()).horizontalAdvance(widest + "  ");
    surface_->setMarginWidth(kTextMargin, width);
}

int QtCodeEditor::textMarginWidth() const { return surface_->marginWidth(kTextMargin); }

void QtCodeEditor::setMarginText(int line, const QString& text, bool dimmed)
{
    if (line < 1 || line > lineCount())
        return;
    // Lines count from 1 here and from 0 in the component. marginText cuts the leading blank off
    // again.
    surface_->setMarginText(line - 1, " " + text, marginStyle(dimmed).style());
}

void QtCodeEditor::clearMarginTexts()
{
    surface_->clearMarginText();
    applyMarginLooks();
}

// Reads the line number style as it stands at the call, so it has to run after a change of
// highlighter or font, not before.
void QtCodeEditor::applyMarginLooks()
{
    // The component's colours are BGR; the margin looks like the line numbers beside it.
    const auto colour = [this](unsigned message) {
        const long bgr = sci(message, QsciScintillaBase::STYLE_LINENUMBER);
        // Red is in the lowest byte: 0xC08040 gives red 0x40, green 0x80 and blue 0xC0.
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    };
    for (const bool dimmed : {false, true}) {
        QsciStyle& style = marginStyle(dimmed);
        style.setFont(textFont());
        style.setPaper(colour(Sci::SCI_STYLEGETBACK));
        style.setColor(dimmed ? QColor(150, 150, 150) : colour(Sci::SCI_STYLEGETFORE));
        style.apply(surface_);
    }
}

QString QtCodeEditor::marginText(int line) const
{
    if (line < 1 || line > lineCount())
        return {};
    // Without a buffer the component only reports the length; the second call fetches the bytes.
    const long length = sci(Sci::SCI_MARGINGETTEXT, static_cast<unsigned long>(line - 1), 0);
    if (length <= 0)
        return {};
    QByteArray bytes(int(length) + 1, '\0');
    surface_->SendScintilla(Sci::SCI_MARGINGETTEXT, static_cast<unsigned long>(line - 1), bytes.data());
    bytes.resize(int(length));
    // The blank that keeps the text off the marks.
    return QString::fromUtf8(bytes).mid(1);
}

bool QtCodeEditor::marginTextDimmed(int line) const
{
    // The range test comes first, so a line outside the text gives false without asking the
    // component.
    return line >= 1 && line <= lineCount()
           && sci(Sci::SCI_MARGINGETSTYLE, static_cast<unsigned long>(line - 1)) == marginStyle(true).style();
}

void QtCodeEditor::updateLineNumberWidth()
{
    int digits = kMinLineDigits;
    // Each further division by ten that leaves at least 1000 adds a digit: 999 lines give 3, 1000
    // give 4, 12345 give 5.
    for (int n = lineCount(); n >= 1000; n /= 10)
        ++digits;
    // The component is touched only when the digit count changes. A width set elsewhere, such as
    // the 0 from showAsSample, therefore stays until then.
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    // One nine more than the digits leaves room beside the number: 3 digits are measured as 9999.
    surface_->setMarginWidth(kNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

int QtCodeEditor::lineNumberWidth() const { return surface_->marginWidth(kNumberMargin); }

// ---- Looks -----------------------------------------------------------------------

void QtCodeEditor::setActiveLineHighlight(bool on)
{
    // Each key press switches the highlight off, so the repeated calls end here.
    if (on == activeLine_)
        return;
    activeLine_ = on;
    surface_->setCaretLineVisible(on);
}

void QtCodeEditor::setTabWidth(int width) { surface_->setTabWidth(width); }

int QtCodeEditor::tabWidth() const { return surface_->tabWidth(); }

void QtCodeEditor::setEdgeColumn(int column)
{
    // Zero or a negative column means no edge line.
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
