// The caret and selections: where the caret may stand, the selection shape under the mouse,
// the edit commands of the menus and the keys the menus take from the component.

#include "document/QtCodeEditor.h"
#include "localisation/MessageTexts.h"

#include "document/QtCodeEditorSurface.h"
#include "platform/qt/QtPlainText.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

namespace vt {

namespace {

// Keys of the editor component that the menus own.
void releaseMenuKeys(QsciCommandSet* commands)
{
    for (const Qt::Key k : {Qt::Key_D, Qt::Key_U, Qt::Key_Delete, Qt::Key_Slash, Qt::Key_Backslash}) {
        const int key = QKeyCombination(Qt::ControlModifier, k).toCombined();
        if (QsciCommand* command = commands->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
    }
}

// Hands a mouse event to the component's handler; while the left button works in the column
// shape, with Ctrl added: on Linux that is how the component starts a rectangle under the
// mouse. Shift extends a selection as it is, and Ctrl and Alt keep their own meaning.
template <class Handler> void forwardMouse(SelectionShape shape, QMouseEvent* event, Handler handler)
{
    const bool columns = shape == SelectionShape::Columns
                         && (event->button() == Qt::LeftButton || event->buttons() & Qt::LeftButton)
                         && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!columns) {
        handler(event);
        return;
    }
    QMouseEvent withCtrl(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                         event->button(), event->buttons(), event->modifiers() | Qt::ControlModifier);
    handler(&withCtrl);
    event->setAccepted(withCtrl.isAccepted());
}

} // namespace

void QtCodeEditor::setUpSelection()
{
    // The caret may stand past the end of a line.
    sci(Sci::SCI_SETVIRTUALSPACEOPTIONS, Sci::SCVS_RECTANGULARSELECTION | Sci::SCVS_USERACCESSIBLE);
    surface_->setCaretLineBackgroundColor(QColor(192, 220, 192));  // clMoneyGreen
    sci(Sci::SCI_SETCARETLINEVISIBLEALWAYS, 1);
    releaseMenuKeys(surface_->standardCommands());
    // Scroll hint: while the scroll box is dragged, the line that will stand at the top.
    QScrollBar* bar = surface_->verticalScrollBar();
    connect(bar, &QScrollBar::sliderMoved, this, [this, bar](int value) {
        const std::string text = WithFirst(topLineFormat_, std::to_string(value + 1));
        ShowPlainToolTip(QCursor::pos(), QString::fromStdString(text), bar);
    });
    connect(bar, &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });
}

void QtCodeEditor::setSelection(int lineFrom, int indexFrom, int lineTo, int indexTo)
{
    surface_->setSelection(lineFrom, indexFrom, lineTo, indexTo);
}

void QtCodeEditor::undo() { surface_->undo(); }
void QtCodeEditor::redo() { surface_->redo(); }
void QtCodeEditor::cut() { surface_->cut(); }
void QtCodeEditor::copy() { surface_->copy(); }
void QtCodeEditor::paste() { surface_->paste(); }
void QtCodeEditor::deleteSelection() { surface_->removeSelectedText(); }
void QtCodeEditor::selectAll() { surface_->selectAll(); }

// ---- Selection shape under the mouse ------------------------------------------------

// The component forgets a selection mode at every click and caret move, and set while nothing
// is selected its lines mode selects the caret's line; so the shape is applied as a drag
// starts.
void QtCodeEditor::setSelectionShape(SelectionShape shape) { shape_ = shape; }

void QtCodeEditor::mousePress(QMouseEvent* event)
{
    setActiveLineHighlight(false);
    // A click starts a stream selection in the component, whatever mode was set before.
    forwardMouse(shape_, event, [this](QMouseEvent* e) { surface_->componentMousePress(e); });
    reportChange();
    trimWhenCaretLeft();
}

void QtCodeEditor::mouseMove(QMouseEvent* event)
{
    // The drag goes on in whole lines from its first move; a plain click selects nothing.
    if (shape_ == SelectionShape::Lines && (event->buttons() & Qt::LeftButton)
        && sci(Sci::SCI_GETSELECTIONMODE) == Sci::SC_SEL_STREAM)
        applySelectionMode(Sci::SC_SEL_LINES);
    forwardMouse(shape_, event, [this](QMouseEvent* e) { surface_->componentMouseMove(e); });
}

void QtCodeEditor::mouseRelease(QMouseEvent* event)
{
    forwardMouse(shape_, event, [this](QMouseEvent* e) { surface_->componentMouseRelease(e); });
}

// The component's selection type, with plain caret moves. In the lines type every move of a
// drag snaps the selection to whole lines. The component's mode message also toggles "caret
// moves extend the selection" (arrow keys would go on selecting after the drag), so it goes a
// second time when that came on.
void QtCodeEditor::applySelectionMode(long mode)
{
    if (sci(Sci::SCI_GETSELECTIONMODE) == mode && !sci(Sci::SCI_GETMOVEEXTENDSSELECTION))
        return;
    sci(Sci::SCI_SETSELECTIONMODE, static_cast<unsigned long>(mode));
    if (sci(Sci::SCI_GETMOVEEXTENDSSELECTION))
        sci(Sci::SCI_SETSELECTIONMODE, static_cast<unsigned long>(mode));
}

} // namespace vt
