// The code page the editor shows its bytes in, and the check of text that comes in.

#include "document/QtCodeEditor.h"

#include "document/QtCodeEditorSurface.h"

#include <QMimeData>

namespace vt {

void QtCodeEditor::setCodePage(const CodePageTable& table)
{
    codePage_ = table;
    QString chars(int(table.size()), QChar::ReplacementCharacter);
    for (std::size_t b = 0; b < table.size(); ++b)
        if (table[b] <= 0xFFFF)
            chars[qsizetype(b)] = QChar(char16_t(table[b]));
    surface_->setSingleByteTable(chars);
}

QString QtCodeEditor::unencodable(const QString& text) const
{
    // A character the code page holds comes back from its byte unchanged.
    const auto roundTrip = [this](const QString& s) { return surface_->textOf(surface_->bytesOf(s)); };
    if (roundTrip(text) == text)
        return {};
    QString lost;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        if (roundTrip(character) != character && !lost.contains(character))
            lost += character;
        i += units;
    }
    return lost;
}

// Pasted or dropped text the code page cannot hold goes in only when the user agrees.
bool QtCodeEditor::refusesMimeData(const QMimeData* source) const
{
    if (!source || !source->hasText())
        return false;
    const QString lost = unencodable(source->text());
    return !lost.isEmpty() && (!confirmLossyInsert || !confirmLossyInsert(lost));
}

} // namespace vt
