/*
 * Runs a page that edits a table of records in place through a list, its buttons and a properties
 * dialog that the derived class opens. attachRecords comes first: until then the list is empty and
 * the handlers change nothing. After that the handlers work on the table through records_, the
 * functions of TablePageRules work out buttons_ for clicks, moves and deletes, and showButtons
 * puts that state on the widgets. List rows serve as record positions, so list and table must
 * change together.
 */
#include "ui/QtTablePage.h"

#include "platform/Prompter.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vt {

QtTablePage::QtTablePage(const Names& names, const QString& groupCaption, TablePageRules rules, QWidget* parent)
    : QWidget(parent), rules_(rules)
{
    setObjectName(names.page);
    QWidget* frame = this;
    // Without a group name the page itself is the frame and takes the layout made below; with one,
    // the page's layout holds only the box, and the box takes it.
    if (names.group) {
        auto* group = new QGroupBox(groupCaption, this);
        group->setObjectName(names.group);
        (new QVBoxLayout(this))->addWidget(group);
        frame = group;
    }

    list_ = new QListWidget(frame);
    list_->setObjectName(names.list);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto button = [frame](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, frame);
        b->setObjectName(name);
        // Enter belongs to the dialog's OK, wherever the focus is.
        b->setAutoDefault(false);
        return b;
    };
    add_ = button(names.add, tr("Add..."));
    del_ = button(names.del, tr("Delete"));
    edit_ = button(names.edit, tr("Edit"));

    auto arrow = [this, frame](const char* name, QStyle::StandardPixmap picture, const QString& tip) {
        auto* b = new QToolButton(frame);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(picture));
        SetPlainToolTip(*b, tip);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    up_ = arrow(names.up, QStyle::SP_ArrowUp, tr("Move up"));
    down_ = arrow(names.down, QStyle::SP_ArrowDown, tr("Move down"));

    connect(add_, &QPushButton::clicked, this, &QtTablePage::addClick);
    connect(edit_, &QPushButton::clicked, this, &QtTablePage::editClick);
    connect(del_, &QPushButton::clicked, this, &QtTablePage::deleteClick);
    connect(up_, &QToolButton::clicked, this, &QtTablePage::moveUpClick);
    connect(down_, &QToolButton::clicked, this, &QtTablePage::moveDownClick);
    // A click, and a move of the selection by keyboard, both apply the button rule.
    connect(list_, &QListWidget::itemSelectionChanged, this, &QtTablePage::listClick);
    // A click on the row already selected changes no selection, so it needs this signal too. When
    // both fire, ListClick gets the same row and count twice and gives the same result.
    connect(list_, &QListWidget::itemClicked, this, &QtTablePage::listClick);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QtTablePage::editClick);

    auto* arrows = new QHBoxLayout;
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    arrows->addStretch();
    side_ = new QVBoxLayout;
    side_->addWidget(add_);
    side_->addWidget(del_);
    side_->addWidget(edit_);
    side_->addStretch();
    side_->addLayout(arrows);
    auto* inside = new QHBoxLayout(frame);
    inside->addWidget(list_, 1);
    inside->addLayout(side_);
    setTabOrders();
}

QPushButton* QtTablePage::addButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, add_->parentWidget());
    b->setObjectName(name);
    b->setAutoDefault(false);
    // Below "Edit" and the buttons added before, set apart from the three.
    const int at = side_->indexOf(edit_) + 1 + int(more_.size()) + 1;
    // edit_ has index 2 in the layout, so the first extra button gets at = 4: the gap goes in at 3
    // and the button after it. The second finds one in more_ and gets 5.
    if (more_.empty())
        side_->insertSpacing(at - 1, 8);
    side_->insertWidget(at, b);
    more_.push_back(b);
    b->setEnabled(add_->isEnabled());
    setTabOrders();
    return b;
}

// Links each widget to the next, so addButton calls it again to put its button between edit_ and
// up_.
void QtTablePage::setTabOrders()
{
    // Widgets in a group box leave the focus chain of their creation: set it here.
    std::vector<QWidget*> order{list_, add_, del_, edit_};
    order.insert(order.end(), more_.begin(), more_.end());
    order.push_back(up_);
    order.push_back(down_);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// The prompter and the table are held by address, so both must outlive the page's use of them.
void QtTablePage::attachRecords(std::unique_ptr<RecordList> records, Prompter& prompter, DialogServices services)
{
    records_ = std::move(records);
    prompter_ = &prompter;
    services_ = std::move(services);
    fillList();
    showButtons();
}

void QtTablePage::restore()
{
    if (records_)
        records_->restore();
}

// Goes by the selection, since a list can have a current row that is not selected.
int QtTablePage::selectedRow() const
{
    const QList<QListWidgetItem*> items = list_->selectedItems();
    return items.isEmpty() ? -1 : list_->row(items.constFirst());
}

// Unblocked, setCurrentRow would signal the new selection, and listClick would overwrite the
// arrows PlanMove has just set.
void QtTablePage::select(int row)
{
    const QSignalBlocker block(list_);
    list_->setCurrentRow(row);
}

// Signals stay blocked so that losing the selection does not run listClick, whose DisablesDelete
// rule would turn off a button propertiesChanged leaves on.
void QtTablePage::fillList()
{
    const QSignalBlocker block(list_);
    list_->clear();
    if (records_)
        for (const std::string& name : records_->names())
            list_->addItem(toQ(name));
    list_->setCurrentItem(nullptr);
    list_->clearSelection();
}

void QtTablePage::showButtons()
{
    buttons_.add = records_ && !records_->full();
    add_->setEnabled(buttons_.add);
    for (QPushButton* b : more_)
        b->setEnabled(buttons_.add);
    del_->setEnabled(buttons_.del);
    edit_->setEnabled(buttons_.edit);
    up_->setEnabled(buttons_.up);
    down_->setEnabled(buttons_.down);
}

void QtTablePage::listClick()
{
    if (!records_)
        return;
    ListClick(buttons_, selectedRow(), list_->count(), records_->full(), rules_.emptyClick);
    showButtons();
}

void QtTablePage::addClick()
{
    // A full table has no room for one more; the button is disabled then as well, and a
    // click that reaches here anyway does nothing.
    if (!records_ || records_->full())
        return;
    if (openProperties(EditMode::Append, -1))
        propertiesChanged();
}

void QtTablePage::editClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Sets the buttons for this row before the dialog opens. After OK the selection is gone but
    // this state remains, which is why editClick and deleteClick test the row themselves.
    listClick();
    if (openProperties(EditMode::Replace, row))
        propertiesChanged();
}

void QtTablePage::propertiesChanged()
{
    if (rules_.addTakesFocus)
        add_->setFocus();
    fillList();
    showButtons();
}

void QtTablePage::deleteClick()
{
    const int row = selectedRow();
    if (row < 0 || !records_)
        return;
    const bool asks = rules_.del == TablePageRules::Delete::Asks;
    // Under AtOnce the left side is already true, so the prompter is not called.
    if (!asks
        || prompter_->message(services_.messages().areYouSure, "Veltrano", MsgIcon::Question, MsgButtons::YesNo)
               == MsgAnswer::Yes) {
        records_->remove(row);
        if (asks) {
            fillList();
        } else {
            // Only the entry goes; the list keeps its place.
            const QSignalBlocker block(list_);
            delete list_->takeItem(row);
            list_->clearSelection();
            list_->setCurrentItem(nullptr);
        }
        if (rules_.addTakesFocus)
            add_->setFocus();
    }
    // Runs after No as well. After Yes selectedRow gives -1 and Asks turns off "Delete" and
    // "Edit"; after No the row is still selected and they stay.
    AfterDelete(buttons_, selectedRow(), records_->full(), rules_.del);
    showButtons();
}

void QtTablePage::moveUpClick() { move(MoveDirection::Up); }

void QtTablePage::moveDownClick() { move(MoveDirection::Down); }

void QtTablePage::move(MoveDirection direction)
{
    if (!records_)
        return;
    const ListMove planned = PlanMove(buttons_, direction, selectedRow(), list_->count(), rules_.move);
    if (planned.swap) {
        const int first = *planned.swap;
        // The table swaps first because both branches read the names back from it. Moving row 2 up
        // gives first = 1: records 1 and 2 trade places, and SelectionFollows then selects row 1.
        records_->swapWithNext(first);
        if (rules_.move == TablePageRules::Move::SelectionCleared) {
            fillList();
        } else {
            // The two entries swap their texts and the selection goes with the moved one.
            const std::vector<std::string> names = records_->names();
            list_->item(first)->setText(toQ(names[std::size_t(first)]));
            list_->item(first + 1)->setText(toQ(names[std::size_t(first + 1)]));
            select(planned.selected);
        }
    }
    showButtons();
}

} // namespace vt
