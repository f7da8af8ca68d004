/*
 * Colours assembler text in a QScintilla editor from a highlight scheme. A new scheme or base font
 * is stored and passed through apply, which turns each element into the font and colours of the
 * style with the same number; the editor then calls styleText, which splits lines into tokens and
 * writes each token's kind as its style number. Strike-out takes a separate path: apply collects
 * the struck classes in struckClasses_, and styleText marks their tokens with an indicator.
 */
#include "highlight/QtAsmLexer.h"

#include "highlight/AsmTokenizer.h"
#include "platform/qt/QtColour.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace vt {

namespace {

// Strike-out is not a font property the editor draws, so it is an indicator over the text.
constexpr int kStrikeIndicator = 8;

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
    const QsciScintilla* sci = editor();
    return sci && sci->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, kStrikeIndicator, position) != 0;
}

QColor QtAsmLexer::textBackground() const
{
    // A Space background of none falls back to the editor's own background.
    return toQColor(scheme_[TokenKind::Space].background, editorBackground_);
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

// Also runs from the constructor, when no editor is attached yet; then only the lexer's own fonts
// and colours are set.
void QtAsmLexer::apply()
{
    const QColor area = textBackground();
    setDefaultFont(baseFont_);
    setDefaultColor(baseColour_);
    setDefaultPaper(area);
    unsigned struck = 0;  // the token classes drawn struck out
    for (int style = 0; style < kElementCount; ++style) {
        const HighlightElement& e = scheme_.elements[std::size_t(style)];
        // Each style starts from a fresh copy of the base font, and every flag is set or cleared,
        // so nothing carries over from the previous style or scheme.
        QFont font = baseFont_;
        font.setBold(e.style & kBold);
        font.setItalic(e.style & kItalic);
        font.setUnderline(e.style & kUnderline);
        if (e.style & kStrikeOut)
            struck |= 1u << style;
        setFont(font, style);
        setColor(toQColor(e.foreground, baseColour_), style);
        setPaper(toQColor(e.background, area), style);
    }
    const unsigned previouslyStruck = struckClasses_;
    // Stored before the recolor below, because styleText reads it.
    struckClasses_ = struck;
    if (QsciScintilla* sci = editor()) {
        // The area past the ends of lines and below the last line.
        sci->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT, area);
        sci->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_DEFAULT,
                           baseFont_.family().toUtf8().constData());
        sci->setCaretForegroundColor(toQColor(scheme_[TokenKind::Space].foreground, baseColour_));
        sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kStrikeIndicator, QsciScintillaBase::INDIC_STRIKE);
        // Token classes do not depend on the scheme, so colours and fonts need no new
        // styling; only the strike-out marks are laid while styling.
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
    // end is exclusive. With "mov\r\n" at positions 0 to 4 and end = 5, position 5 is already the
    // next line, while end - 1 = 4 gives the right one.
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
    // One style byte per byte of text, not per character, as positions in the editor count bytes.
    std::vector<char> styles(static_cast<std::size_t>(to - from));
    const std::string_view all(text, styles.size());
    std::vector<std::pair<std::size_t, std::size_t>> struck;
    const bool strike = struckClasses_ != 0;
    std::size_t lineStart = 0;
    while (lineStart < all.size()) {
        std::size_t lineEnd = all.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = all.size();
        std::size_t next = lineEnd;
        // Steps over the line break: two bytes for CR LF, one for a lone CR or LF. In "ab\r\ncd"
        // lineEnd is 2 and next is 4.
        if (next < all.size())
            next += all[next] == '\r' && next + 1 < all.size() && all[next + 1] == '\n' ? 2 : 1;
        const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        ForEachToken(line, [&](const Token& t) {
            std::fill_n(styles.begin() + std::ptrdiff_t(lineStart + t.start), t.length, char(t.kind));
            // Offsets are only collected here; the marks are set after the styles have been sent.
            if (strike && (struckClasses_ & (1u << unsigned(t.kind))))
                struck.emplace_back(lineStart + t.start, t.length);
        });
        for (std::size_t i = lineEnd; i < next; ++i)
            styles[i] = char(TokenKind::Space);
        lineStart = next;
    }
    startStyling(int(from));
    sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, styles.size(), styles.data());
    // The clear and fill messages act on the current indicator, so it is chosen first. Clearing
    // happens even when nothing is struck, which removes marks left from an earlier scheme or
    // text.
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kStrikeIndicator);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from), to - from);
    for (const auto& [offset, length] : struck)
        sci->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from + long(offset)),
                           long(length));
}

} // namespace vt
