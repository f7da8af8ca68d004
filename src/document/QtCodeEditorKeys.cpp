// The keys and the editing rules: what a key press does before the component sees it (Enter's
// indentation, the smart Tab, Backspace in the indentation, Alt keys) and the cut of blanks
// at the end of a line the caret left.

#include "document/QtCodeEditor.h"

#include "document/EditRules.h"
#include "document/QtCodeEditorSurface.h"
#include "document/ScreenColumn.h"

#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace vt {

void QtCodeEditor::keyPress(QKeyEvent* event)
{
    emit keyDown();
    setActiveLineHighlight(false);
    const unsigned long editsBefore = edits_;
    handleKey(event);
    reportChange();
    trimWhenCaretLeft();
    // Enter, Tab and Backspace carry control characters as their text; a word taken from the
    // list comes with Enter or Tab.
    if (edits_ != editsBefore && !event->text().isEmpty() && event->text().at(0).isPrint())
        emit typed();
}

void QtCodeEditor::handleKey(QKeyEvent* event)
{
    // Ctrl+F1 is the editor's context help, which has nothing behind it.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ControlModifier) {
        event->accept();
        return;
    }
    if (completionKey(event))
        return;
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
        event->accept();
        emit completionAsked();
        return;
    }
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (plain && ((event->key() == Qt::Key_Tab && smartTab()) || (event->key() == Qt::Key_Backspace && backspaceUnindent()))) {
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
        newLine(event);
        return;
    }
    // Alt with a letter is a menu's access key or a shortcut, never text.
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) && !event->text().isEmpty()
        && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    if (typeTranslated(event))
        return;
    surface_->componentKeyPress(event);
}

// Enter: the component breaks the line; the new line then starts with the indentation of the
// line above as it stands, byte for byte, in one undo step with the break.
void QtCodeEditor::newLine(QKeyEvent* event)
{
    if (sci(Sci::SCI_GETSELECTIONS) != 1 || isReadOnly()) {
        surface_->componentKeyPress(event);
        return;
    }
    // The break goes where the selection starts (a selection is replaced by it).
    const int breakLine = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(Sci::SCI_GETSELECTIONSTART))));
    sci(Sci::SCI_BEGINUNDOACTION);
    surface_->componentKeyPress(event);
    const int line = caretLine() - 1;
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (line == breakLine + 1 && sci(Sci::SCI_GETCURRENTPOS) == start) {
        // The line the break was made in; when that is empty (Enter on an empty line) the
        // nearest line above that is not. Enter at the start of a line of text leaves the
        // line it moved down as it is.
        int from = line - 1;
        if (lineBytes(from).empty() && lineBytes(line).empty()) {
            while (from > 0 && lineBytes(from).empty())
                --from;
        }
        const std::string indentation(Indentation(lineBytes(from)));
        // The line left behind loses the blanks at its end, as any edited line the caret left.
        editedLine_ = line - 1;
        trimEditedLine();
        if (!indentation.empty()) {
            const long at = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            const long lead = long(Indentation(lineBytes(line)).size());
            sci(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(at), at + lead);
            surface_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(indentation.size()),
                                    indentation.c_str());
            sci(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at + long(indentation.size())));
            sci(Sci::SCI_CHOOSECARETX);
        }
        editedLine_ = line;
    }
    sci(Sci::SCI_ENDUNDOACTION);
}

// Tab with nothing selected fills up to the next word of the nearest non-empty line above.
bool QtCodeEditor::smartTab()
{
    if (surface_->hasSelectedText())
        return false;
    int above = caretLine() - 2;
    while (above >= 0 && sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(above)) == sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(above)))
        --above;
    if (above < 0)
        return false;
    // The column first: working it out may move the text that a line's bytes point into.
    const int column = caretColumn() - 1;
    const std::optional<std::string> fill = SmartTabFill(lineBytes(above), column, tabWidth());
    if (!fill)
        return false;
    // Virtual space first becomes real, so the fill starts where the caret stands.
    sci(Sci::SCI_BEGINUNDOACTION);
    surface_->SendScintilla(Sci::SCI_REPLACESEL, static_cast<unsigned long>(0), fill->c_str());
    sci(Sci::SCI_ENDUNDOACTION);
    return true;
}

// Backspace with every caret in the indentation of its own line (nothing selected, no virtual
// space before a caret) takes each of those lines back a level, in one undo step. Otherwise
// the component's own Backspace deletes one character at each caret.
bool QtCodeEditor::backspaceUnindent()
{
    if (!sci(Sci::SCI_GETSELECTIONEMPTY))
        return false;
    struct Step {
        int line;
        Unindent unindent;
    };
    std::vector<Step> steps;
    const long carets = sci(Sci::SCI_GETSELECTIONS);
    for (long i = 0; i < carets; ++i) {
        if (sci(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(i)) > 0)
            return false;
        const long caret = sci(Sci::SCI_GETSELECTIONNCARET, static_cast<unsigned long>(i));
        const int line = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
        const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const std::string_view bytes = lineBytes(line);
        const int column = int(ScreenColumn(bytes.substr(0, std::size_t(caret - start)), tabWidth()));
        std::optional<Unindent> unindent = BackspaceUnindent(bytes, column, tabWidth(), int(sci(Sci::SCI_GETINDENT)));
        const bool sameLine = std::any_of(steps.begin(), steps.end(), [line](const Step& s) { return s.line == line; });
        if (!unindent || sameLine)
            return false;
        steps.push_back({line, std::move(*unindent)});
    }
    const bool rectangle = sci(Sci::SCI_SELECTIONISRECTANGLE) != 0;
    const int anchorLine = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(Sci::SCI_GETRECTANGULARSELECTIONANCHOR))));
    const int rectangleCaretLine = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(Sci::SCI_GETRECTANGULARSELECTIONCARET))));
    const long mainCaret = sci(Sci::SCI_GETMAINSELECTION);

    sci(Sci::SCI_BEGINUNDOACTION);
    // From the last line up, so that the lines still to come keep their positions.
    std::vector<const Step*> order;
    for (const Step& s : steps)
        order.push_back(&s);
    std::sort(order.begin(), order.end(), [](const Step* a, const Step* b) { return a->line > b->line; });
    for (const Step* s : order) {
        const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(s->line));
        sci(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), start + long(s->unindent.replacedBytes));
        surface_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(s->unindent.indentation.size()),
                                s->unindent.indentation.c_str());
    }
    sci(Sci::SCI_ENDUNDOACTION);

    // Each caret at the end of its line's new indentation.
    const auto endOfIndentation = [this, &steps](int line) {
        long size = 0;
        for (const Step& s : steps)
            if (s.line == line)
                size = long(s.unindent.indentation.size());
        return sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) + size;
    };
    if (steps.size() == 1) {
        sci(Sci::SCI_GOTOPOS, static_cast<unsigned long>(endOfIndentation(steps.front().line)));
    } else if (rectangle) {
        sci(Sci::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(endOfIndentation(anchorLine)));
        sci(Sci::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(endOfIndentation(rectangleCaretLine)));
    } else {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const long at = endOfIndentation(steps[i].line);
            sci(i == 0 ? Sci::SCI_SETSELECTION : Sci::SCI_ADDSELECTION, static_cast<unsigned long>(at), at);
        }
        sci(Sci::SCI_SETMAINSELECTION, static_cast<unsigned long>(mainCaret));
    }
    sci(Sci::SCI_CHOOSECARETX);
    return true;
}

// Blanks at the end of a line that was edited go when the caret leaves the line by a key or
// a click.
void QtCodeEditor::trimWhenCaretLeft()
{
    if (editedLine_ >= 0 && caretLine() - 1 != editedLine_)
        trimEditedLine();
}

void QtCodeEditor::trimEditedLine()
{
    const int line = editedLine_;
    editedLine_ = -1;
    if (line < 0 || line >= lineCount())
        return;
    const long end = sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const long cut = long(TrailingBlanks(lineBytes(line)));
    if (cut == 0)
        return;
    trimming_ = true;
    sci(Sci::SCI_DELETERANGE, static_cast<unsigned long>(end - cut), cut);
    trimming_ = false;
}

} // namespace vt
