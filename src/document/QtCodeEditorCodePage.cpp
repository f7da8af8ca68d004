// The code page the editor shows its bytes in, UTF-8 texts, typed characters, and the check
// of text that comes in.

#include "document/QtCodeEditor.h"

#include "document/QtCodeEditorSurface.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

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

TextForm QtCodeEditor::textForm() const { return surface_->isUtf8() ? TextForm::Utf8 : TextForm::SingleByte; }

void QtCodeEditor::setTextForm(TextForm form)
{
    if (form == textForm())
        return;
    const std::string_view bytes = documentView();
    // A place between the bytes of a UTF-8 character would split it at the next key.
    const auto characterStart = [&](long at) {
        if (form == TextForm::Utf8)
            for (int back = 0; back < 3 && at > 0 && std::size_t(at) < bytes.size()
                               && (static_cast<unsigned char>(bytes[std::size_t(at)]) & 0xC0) == 0x80;
                 ++back)
                --at;
        return at;
    };
    const long anchor = characterStart(sci(Sci::SCI_GETANCHOR));
    const long caret = characterStart(sci(Sci::SCI_GETCURRENTPOS));
    surface_->setUtf8(form == TextForm::Utf8);
    sci(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    // Columns count characters: the caret's column is worked out again.
    ++edits_;
    emit textFormChanged();
}

// What typed text puts into a single-byte text, as the characters the font shows for those
// bytes (the component turns them back into the same bytes): each character's code page 1251
// byte, through CharToOem in DOS input. A character without such a byte is named in lost and
// stands as '?'. UTF-8 text takes what is typed.
QString QtCodeEditor::typedText(const QString& typed, QString& lost) const
{
    if (surface_->isUtf8()) {
        lost = unencodable(typed);
        return typed;
    }
    const CodePageTable& ansi = codePageTable(CodePage::Windows1251);
    QByteArray bytes;
    for (qsizetype i = 0; i < typed.size();) {
        const char32_t c = typed.at(i).isHighSurrogate() && i + 1 < typed.size()
                               ? QChar::surrogateToUcs4(typed.at(i), typed.at(i + 1))
                               : typed.at(i).unicode();
        const qsizetype units = c > 0xFFFF ? 2 : 1;
        const auto at = std::find(ansi.begin(), ansi.end(), c);
        std::optional<unsigned char> byte;
        if (at != ansi.end())
            byte = typing_ == Typing::Oem ? CharToOem(static_cast<unsigned char>(at - ansi.begin()))
                                          : std::optional<unsigned char>(static_cast<unsigned char>(at - ansi.begin()));
        if (!byte && !lost.contains(typed.mid(i, units)))
            lost += typed.mid(i, units);
        bytes += byte ? char(*byte) : '?';
        i += units;
    }
    return surface_->textOf(bytes);
}

// A printable key goes to the component with the text of the bytes it types; true when done
// here. A character without a byte is typed as '?' only when the user agrees.
bool QtCodeEditor::typeTranslated(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    QString lost;
    const QString shown = typedText(typed, lost);
    if (!lost.isEmpty() && (!confirmLossyInsert || !confirmLossyInsert(lost))) {
        QApplication::beep();
        event->accept();
        return true;
    }
    if (shown == typed)
        return false;
    QKeyEvent translated(event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                         event->nativeModifiers(), shown, event->isAutoRepeat(), ushort(event->count()));
    surface_->componentKeyPress(&translated);
    event->setAccepted(translated.isAccepted());
    return true;
}

// Text an input method commits is typed text too; true when the user refused what it would lose.
bool QtCodeEditor::refusesInputMethod(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty())
        return false;
    QString lost;
    const QString shown = typedText(event->commitString(), lost);
    if (!lost.isEmpty() && (!confirmLossyInsert || !confirmLossyInsert(lost)))
        return true;
    event->setCommitString(shown, event->replacementStart(), event->replacementLength());
    return false;
}

} // namespace vt
