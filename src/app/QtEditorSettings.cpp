#include "app/QtEditorSettings.h"

#include "document/QtCodeEditor.h"
#include "highlight/QtAsmLexer.h"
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
    editor_.setSelectionShape(mode == SelectionMode::Line     ? SelectionShape::Lines
                              : mode == SelectionMode::Column ? SelectionShape::Columns
                                                              : SelectionShape::Stream);
}

QFont QtEditorSettings::setEditorFont(const FontSpec& font)
{
    const QFont f(toQ(font.name), font.size > 0 ? font.size : -1);
    // With a highlighter the styles carry the font; the highlighter adds each class's style.
    lexer_.setBaseFont(f, toQColor(font.colour, Qt::black));
    editor_.setMarginsFont(f);
    return f;
}

void QtEditorSettings::setEditorAndLogFont(const FontSpec& font) { logFont_(setEditorFont(font)); }

void QtEditorSettings::selectEncoding(InputEncoding encoding, const FontSpec& font)
{
    enterWin_.setChecked(encoding == InputEncoding::Ansi);
    enterDos_.setChecked(encoding == InputEncoding::Ascii);
    setEditorFont(font);
}

} // namespace vt
