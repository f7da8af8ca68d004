#include "toolchain/QtMessagesView.h"

#include <QKeyEvent>

namespace vt {

namespace {

bool isListKey(const QKeyEvent* key) { return key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy); }

} // namespace

QtMessagesView::QtMessagesView(QWidget* parent) : QListView(parent)
{
    // Shift and Ctrl pick several rows, as in any list.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

bool QtMessagesView::event(QEvent* event)
{
    // Accepting the override keeps the window's shortcut of the same key from firing, so the
    // key comes to keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride && isListKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QListView::event(event);
}

void QtMessagesView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    // The base view would copy the current row only.
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags QtMessagesView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Without an event the program sets the current row: Shift+F4 must not read the Shift
    // still held as "extend the selection".
    if (!event)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QListView::selectionCommand(index, event);
}

} // namespace vt
