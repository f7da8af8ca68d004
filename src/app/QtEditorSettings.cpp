/*
 * Passes each setting on to the editor and keeps most of them as given, so that the getters return
 * the caller's values and not converted ones. An encoding sets three things: the check marks, the
 * font with its code page, and the typing mode. selectEncoding() changes all three, while
 * showFont() changes only the font and code page, so shownFont() and checkedEncoding() can differ.
 */
#include "app/QtEditorSettings.h"

#include "document/QtCodeEditor.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QFont>

namespace vt {

void QtEditorSettings::setSelectionBackground(Colour colour)
{
    selectionBackground_ = colour;
    editor_.setSelectionBackground(toQColor(colour, Qt::lightGray));
}

void QtEditorSettings::setSelectionForeground(Colour colour)
{
    selectionForeground_ = colour;
    editor_.setSelectionForeground(toQColor(colour, Qt::black));
}

void QtEditorSettings::setEdgeColumn(int column)
{
    edgeColumn_ = column;
    editor_.setEdgeColumn(column);
}

void QtEditorSettings::setTabWidth(int width)
{
    tabWidth_ = width;
    editor_.setTabWidth(width);
}

void QtEditorSettings::setEdgeColour(Colour colour)
{
    edgeColour_ = colour;
    editor_.setEdgeColour(toQColor(colour, Qt::lightGray));
}

void QtEditorSettings::setSelectionMode(SelectionMode mode)
{
    // Any mode other than Line and Column selects as a stream.
    editor_.setSelectionShape(mode == SelectionMode::Line     ? SelectionShape::Lines
                              : mode == SelectionMode::Column ? SelectionShape::Columns
                                                              : SelectionShape::Stream);
}

QFont QtEditorSettings::setEditorFont(const FontSpec& font)
{
    // A size of 0 or less becomes -1, for which Qt takes its default size; 10 stays 10.
    const QFont f(toQ(font.name), font.size > 0 ? font.size : -1);
    // With a highlighter the styles carry the font; the highlighter adds each class's style.
    editor_.setTextFont(f, toQColor(font.colour, Qt::black));
    return f;
}

// Goes through the ANSI font, so the editor also switches to code page 1251, whatever it showed
// before; marks and typing mode stay.
void QtEditorSettings::setEditorAndLogFont(const FontSpec& font) { logFont_(showFont(InputEncoding::Ansi, font)); }

QFont QtEditorSettings::showFont(InputEncoding which, const FontSpec& font)
{
    // The same bytes, decoded again: the ANSI font shows code page 1251, the ASCII font 866.
    shownFont_ = which;
    editor_.setCodePage(codePageTable(which == InputEncoding::Ascii ? CodePage::Dos866 : CodePage::Windows1251));
    return setEditorFont(font);
}

void QtEditorSettings::selectEncoding(InputEncoding encoding, const FontSpec& font)
{
    // The messages list is not touched here and keeps its font.
    showChecks(encoding);
    showFont(encoding, font);
    editor_.setTyping(encoding == InputEncoding::Ascii ? Typing::Oem : Typing::Ansi);
}

void QtEditorSettings::showChecks(InputEncoding encoding)
{
    checked_ = encoding;
    enterWin_.setChecked(encoding == InputEncoding::Ansi);
    enterDos_.setChecked(encoding == InputEncoding::Ascii);
}

} // namespace vt
