#include "highlight/QtAsmLexer.h"

#include "ui/MarkTable.h"
#include "highlight/AsmTokenizer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace vt {

namespace {

// Strike-out is not a font property the editor draws, so it is an indicator over the text.
// Its colour is the value of each marked range (the struck token's text colour), so that
// the line shows on dark schemes too.
constexpr int kStrikeIndicator = indicatorNumber(IndicatorKind::StrikeOut);
constexpr int kIndicatorValueForeground = 1; // SC_INDICFLAG_VALUEFORE

// A scheme colour: red + 256 * green + 65536 * blue. Every other value (the none colour,
// and stray values such as -1 in a file) means the editor's own colour.
QColor schemeColour(Colour colour, const QColor& editors)
{
    if (colour > 0xFFFFFFu)
        return editors;
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The indicator value of a strike-out in that colour.
long indicatorValue(const QColor& colour)
{
    return long(colour.red()) | long(colour.green()) << 8 | long(colour.blue()) << 16
           | long(QsciScintillaBase::SC_INDICVALUEBIT);
}

} // namespace

QtAsmLexer::QtAsmLexer(QObject* parent) : QsciLexerCustom(parent) { apply(); }

QString QtAsmLexer::description(int style) const
{
    // QScintilla takes an empty description to mean that a style number is not in use.
    if (style < 0 || style >= kElementCount)
        return {};
    const std::string_view name = kElementNames[std::size_t(style)];
    return QString::fromLatin1(name.data(), int(name.size()));
}

int QtAsmLexer::styleAt(long position) const
{
    const QsciScintilla* sci = editor();
    return sci ? int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position))) : -1;
}

bool QtAsmLexer::struckOutAt(long position) const
{
    return struckOutColourAt(position).isValid();
}

QColor QtAsmLexer::struckOutColourAt(long position) const
{
    const QsciScintilla* sci = editor();
    const long value = sci ? sci->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, kStrikeIndicator, position) : 0;
    if (value == 0)
        return {};
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor QtAsmLexer::textBackground() const
{
    return schemeColour(scheme_[TokenKind::Space].background, editorBackground_);
}

void QtAsmLexer::setScheme(const HighlightScheme& scheme)
{
    scheme_ = scheme;
    apply();
}

void QtAsmLexer::setBaseFont(const QFont& font, const QColor& colour)
{
    baseFont_ = font;
    baseColour_ = colour;
    apply();
}

void QtAsmLexer::apply()
{
    const QColor area = textBackground();
    setDefaultFont(baseFont_);
    setDefaultColor(baseColour_);
    setDefaultPaper(area);
    std::array<long, kElementCount> struck{};  // per token class: its strike-out, or 0
    for (int style = 0; style < kElementCount; ++style) {
        const HighlightElement& e = scheme_.elements[std::size_t(style)];
        QFont font = baseFont_;
        font.setBold(e.style & kBold);
        font.setItalic(e.style & kItalic);
        font.setUnderline(e.style & kUnderline);
        const QColor text = schemeColour(e.foreground, baseColour_);
        if (e.style & kStrikeOut)
            struck[std::size_t(style)] = indicatorValue(text);
        setFont(font, style);
        setColor(text, style);
        setPaper(schemeColour(e.background, area), style);
    }
    const auto previouslyStruck = struck_;
    struck_ = struck;
    if (QsciScintilla* sci = editor()) {
        // The area past the ends of lines and below the last line.
        sci->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT, area);
        sci->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_DEFAULT,
                           baseFont_.family().toUtf8().constData());
        sci->setCaretForegroundColor(schemeColour(scheme_[TokenKind::Space].foreground, baseColour_));
        sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kStrikeIndicator, QsciScintillaBase::INDIC_STRIKE);
        sci->SendScintilla(QsciScintillaBase::SCI_INDICSETFLAGS, kStrikeIndicator, kIndicatorValueForeground);
        // Token classes do not depend on the scheme, so colours and fonts need no new
        // styling; only the strike-out marks (with their colours) are laid while styling.
        if (struck != previouslyStruck)
            sci->recolor();
        else
            sci->viewport()->update();
    }
}

void QtAsmLexer::styleText(int start, int end)
{
    QsciScintilla* sci = editor();
    if (!sci || end <= start)
        return;
    // Whole lines: a line's tokens never depend on another line.
    const long firstLine = sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lastLine = sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1));
    const long from = sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    // Through the line break of the last line, so line ends get the Space style too.
    const long to = lastLine + 1 < sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)
                        ? sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1))
                        : sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (to <= from)
        return;
    // The text is read in place: the range pointer stays valid while nothing edits it.
    const auto* text = reinterpret_cast<const char*>(sci->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    if (!text)
        return;
    std::vector<char> styles(static_cast<std::size_t>(to - from));
    const std::string_view all(text, styles.size());
    struct Struck {
        std::size_t offset, length;
        long value;
    };
    std::vector<Struck> struck;
    const bool strike = std::any_of(struck_.begin(), struck_.end(), [](long v) { return v != 0; });
    std::size_t lineStart = 0;
    while (lineStart < all.size()) {
        std::size_t lineEnd = all.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = all.size();
        std::size_t next = lineEnd;
        if (next < all.size())
            next += all[next] == '\r' && next + 1 < all.size() && all[next + 1] == '\n' ? 2 : 1;
        const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        ForEachToken(line, [&](const Token& t) {
            std::fill_n(styles.begin() + std::ptrdiff_t(lineStart + t.start), t.length, char(t.kind));
            if (strike && struck_[std::size_t(t.kind)])
                struck.push_back({lineStart + t.start, t.length, struck_[std::size_t(t.kind)]});
        });
        for (std::size_t i = lineEnd; i < next; ++i)
            styles[i] = char(TokenKind::Space);
        lineStart = next;
    }
    startStyling(int(from));
    sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, styles.size(), styles.data());
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kStrikeIndicator);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from), to - from);
    for (const Struck& s : struck) {
        sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORVALUE, static_cast<unsigned long>(s.value));
        sci->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from + long(s.offset)),
                           long(s.length));
    }
}

} // namespace vt
