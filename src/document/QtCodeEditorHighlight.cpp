// The editor's highlighter: attached with the first scheme, taken off for plain text.

#include "document/QtCodeEditor.h"

#include "document/QtCodeEditorSurface.h"
#include "highlight/QtAsmLexer.h"

namespace vt {

void QtCodeEditor::setHighlightScheme(const HighlightScheme& scheme)
{
    lexer_->setScheme(scheme);
    if (surface_->lexer() != lexer_)
        surface_->setLexer(lexer_);
    applyMarginLooks();
}

void QtCodeEditor::clearHighlightScheme()
{
    surface_->setLexer(nullptr);
    // Taking a highlighter off resets the text to the component's default font.
    if (plainFont_)
        surface_->setFont(*plainFont_);
    applyMarginLooks();
}

const HighlightScheme& QtCodeEditor::highlightScheme() const { return lexer_->scheme(); }

void QtCodeEditor::setTextFont(const QFont& font, const QColor& colour)
{
    lexer_->setBaseFont(font, colour);
    surface_->setMarginsFont(font);
    applyMarginLooks();
}

QFont QtCodeEditor::textFont() const { return lexer_->font(0); }

void QtCodeEditor::setPlainFont(const QFont& font)
{
    plainFont_ = font;
    // Applies at once while no highlighter is attached.
    surface_->setFont(font);
}

} // namespace vt
