// The completion list: the component's own autocompletion list, given the words in the order
// they come, its first entry selected; the component puts the word taken in place of the bytes
// typed. The keys that reach the list are sorted out here, before the editor's own rules for
// Enter and Tab.

#include "document/QtCodeEditor.h"

#include "document/QtCodeEditorSurface.h"

#include <QKeyEvent>

#include <algorithm>

namespace vt {

namespace {

// Between the words of the list; never in a word (a name holds no line break).
constexpr char kSeparator = '\n';
// The component reads what follows this in an entry as the number of its picture: a byte no
// word holds either.
constexpr char kTypeSeparator = '\r';

} // namespace

void QtCodeEditor::setUpCompletion()
{
    sci(Sci::SCI_AUTOCSETSEPARATOR, static_cast<unsigned char>(kSeparator));
    sci(Sci::SCI_AUTOCSETTYPESEPARATOR, static_cast<unsigned char>(kTypeSeparator));
    // The words come best first: the list keeps that order.
    sci(Sci::SCI_AUTOCSETORDER, Sci::SC_ORDER_CUSTOM);
    // The list stays as it was given: it is closed before any key that would change the word.
    sci(Sci::SCI_AUTOCSETIGNORECASE, 1);
    sci(Sci::SCI_AUTOCSETAUTOHIDE, 0);
    sci(Sci::SCI_AUTOCSETCHOOSESINGLE, 0);
    sci(Sci::SCI_AUTOCSETDROPRESTOFWORD, 0);
    connect(surface_, &QsciScintillaBase::SCN_AUTOCCOMPLETED, this,
            [this](const char* selection, int, int, int) { emit completionTaken(surface_->textOf(QByteArray(selection))); });
}

void QtCodeEditor::showCompletions(int typedLength, const std::vector<std::string>& words)
{
    closeCompletions();
    const long caret = sci(Sci::SCI_GETCURRENTPOS);
    const long lineStart = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))));
    if (isReadOnly() || sci(Sci::SCI_GETSELECTIONS) != 1 || !sci(Sci::SCI_GETSELECTIONEMPTY) || typedLength < 0
        || typedLength > caret - lineStart)
        return;
    const bool utf8 = surface_->isUtf8();
    std::string list;
    for (const std::string& w : words) {
        if (w.empty() || w.find_first_of("\r\n") != std::string::npos)
            continue;
        // The list shows a single-byte text's bytes as Latin-1, not in the text's code page.
        if (!utf8 && std::any_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            continue;
        if (!list.empty())
            list += kSeparator;
        list += w;
    }
    if (list.empty())
        return;
    surface_->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(typedLength), list.c_str());
    // The component selects the entry the typed bytes sort to; the best is the first.
    if (completionsShown())
        sci(Sci::SCI_VCHOME);
}

void QtCodeEditor::closeCompletions()
{
    if (completionsShown())
        sci(Sci::SCI_AUTOCCANCEL);
}

bool QtCodeEditor::completionsShown() const { return sci(Sci::SCI_AUTOCACTIVE) != 0; }

std::string_view QtCodeEditor::lineToCaret() const
{
    const long caret = sci(Sci::SCI_GETCURRENTPOS);
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))));
    if (caret <= start)
        return {};
    // Ending at the caret, where a key left the gap of the component's buffer, the range needs no move.
    const auto* text = reinterpret_cast<const char*>(sci(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), caret - start));
    return text ? std::string_view(text, std::size_t(caret - start)) : std::string_view();
}

char QtCodeEditor::byteAfterCaret() const
{
    return static_cast<char>(sci(Sci::SCI_GETCHARAT, static_cast<unsigned long>(sci(Sci::SCI_GETCURRENTPOS))));
}

bool QtCodeEditor::completionKey(QKeyEvent* event)
{
    if (!completionsShown())
        return false;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    // A modifier pressed on its way to a letter leaves the list as it is.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (!plain)
            break;
        surface_->componentKeyPress(event);
        event->accept();
        return true;
    case Qt::Key_Escape:
        closeCompletions();
        event->accept();
        return true;
    default:
        break;
    }
    closeCompletions();
    return false;
}

} // namespace vt
