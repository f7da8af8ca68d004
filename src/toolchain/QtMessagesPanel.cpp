/*
 * Sets up the message list with its context menu and turns clicks, copy commands and F4 steps into
 * work on the rows of lines_. Both copy commands end in copyRows, which hands row spans to
 * shownRows. After a build, setLineOrigins has to come before markMessages, because the marks and
 * the double click both translate the tools' lines through origins_ in editorLine. markMessages
 * fills marked_ with pairs of row and editor mark, and stepToMarked walks that list.
 */
#include "toolchain/QtMessagesPanel.h"

#include "document/ExpandedLines.h"

#include "platform/qt/QtText.h"
#include "toolchain/QtMessagesView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>

namespace vt {

QtMessagesPanel::QtMessagesPanel(QWidget* owner, std::function<void(std::optional<int>)> jumpTo)
    : QObject(owner), jumpTo_(std::move(jumpTo))
{
    auto* view = new QtMessagesView(owner);
    connect(view, &QtMessagesView::copyRequested, this, &QtMessagesPanel::mlogCopyClick);
    view_ = view;
    view_->setObjectName("lbLog");
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height let the view place 100,000 lines without measuring each.
    view_->setUniformItemSizes(true);
    view_->setModel(&lines_);
    connect(view_, &QListView::doubleClicked, this, &QtMessagesPanel::lbLogDblClick);

    pmLog_ = new QMenu(view_);
    pmLog_->setObjectName("pmLog");
    QAction* clear = pmLog_->addAction(tr("Clear Messages List"));
    clear->setObjectName("mlogClear");
    connect(clear, &QAction::triggered, this, &QtMessagesPanel::mlogClearClick);
    pmLog_->addSeparator();
    QAction* copy = pmLog_->addAction(tr("Copy Line to Buffer"));
    copy->setObjectName("mlogCopy");
    connect(copy, &QAction::triggered, this, &QtMessagesPanel::mlogCopyClick);
    QAction* copyAll = pmLog_->addAction(tr("Copy All"));
    copyAll->setObjectName("mlogCopyAll");
    connect(copyAll, &QAction::triggered, this, &QtMessagesPanel::mlogCopyAllClick);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in the viewport's coordinates, not the view's.
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmLog_->popup(view_->viewport()->mapToGlobal(at)); });
}

void QtMessagesPanel::setFont(const QFont& font) { view_->setFont(font); }

void QtMessagesPanel::mlogCopyClick()
{
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection())
        spans.emplace_back(range.top(), range.bottom());
    copyRows(std::move(spans));
}

// An empty list gives the span 0 to -1, which copyRows drops by its count test.
void QtMessagesPanel::mlogCopyAllClick() { copyRows({{0, lines_.count() - 1}}); }

void QtMessagesPanel::copyRows(std::vector<std::pair<int, int>> spans)
{
    // Nothing to copy leaves the clipboard as it was.
    if (lines_.count() == 0 || spans.empty())
        return;
    QGuiApplication::clipboard()->setText(toQ(lines_.shownRows(std::move(spans))));
}

void QtMessagesPanel::lbLogDblClick(const QModelIndex& clicked)
{
    // A click that left its row unselected, as Ctrl can do, makes no jump.
    if (!clicked.isValid() || !view_->selectionModel()->isSelected(clicked))
        return;
    const ToolMessage message = lines_.message(clicked.row());
    if (!message.namesPlace)
        return;
    // With no current row, the next F4 starts from markedRow_, the row it chose last, and not from
    // the clicked one.
    view_->clearSelection();
    view_->setCurrentIndex({});
    if (jumpTo_)
        jumpTo_(message.line ? std::optional<int>(editorLine(*message.line)) : std::nullopt);
}

int QtMessagesPanel::editorLine(int line) const
{
    return EditorLineOf(origins_, line);
}

void QtMessagesPanel::markMessages(int lineCount, const Marker& mark)
{
    forgetMarks();
    // Without a current row the next F4 then begins at the first mark.
    markedRow_ = -1;
    // The tools' line numbers run over the written text, which holds more lines than the
    // editor's when rolled blocks are expanded in it.
    const int written = origins_.empty() ? lineCount : int(origins_.size()) - 1;
    // origins_ counts from 1, entry 0 being no line, so 13 entries make written 12.
    for (const MessageMark& found : MessageMarks(list_, written)) {
        const int m = mark(editorLine(found.line), found.warning, found.tooltip);
        if (m >= 0)
            marked_.push_back({found.row, m});
    }
}

int QtMessagesPanel::stepToMarked(bool forward)
{
    if (marked_.empty())
        return -1;
    const QModelIndex current = view_->currentIndex();
    // With marks on rows 2, 5 and 9, a step forward from 5 gives 9 and from 9 wraps to 2; a step
    // back from 2 wraps to 9. With no start row, from is -1: forward finds 2, back finds 9. Both
    // searches take the first hit, so marked_ must be in rising row order.
    const int from = current.isValid() ? current.row() : markedRow_;
    const Marked* next = nullptr;
    if (forward) {
        auto it = std::find_if(marked_.begin(), marked_.end(), [from](const Marked& m) { return m.row > from; });
        next = it != marked_.end() ? &*it : &marked_.front();
    } else {
        auto it = std::find_if(marked_.rbegin(), marked_.rend(), [from](const Marked& m) { return from >= 0 && m.row < from; });
        next = it != marked_.rend() ? &*it : &marked_.back();
    }
    markedRow_ = next->row;
    const QModelIndex index = lines_.index(next->row);
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    return next->mark;
}

} // namespace vt
