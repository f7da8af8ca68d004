#include "tools/QtToolsPage.h"

#include "platform/Prompter.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtPlainText.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vt {

QtToolsPage::QtToolsPage(ToolTable& table, Prompter& prompter, ToolBrowser browse, DialogServices services,
                         QWidget* parent)
    : QWidget(parent), table_(table), prompter_(prompter), browse_(std::move(browse)), services_(std::move(services)),
      snapshot_(table)
{
    setObjectName("tsTools");

    lbTools_ = new QListWidget(this);
    lbTools_->setObjectName("lbTools");
    lbTools_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);  // Enter belongs to the dialog's OK
        return b;
    };
    btnToolAdd_ = button("btnToolAdd", tr("Add..."));
    btnToolDelete_ = button("btnToolDelete", tr("Delete"));
    btnToolsEdit_ = button("btnToolsEdit", tr("Edit"));

    auto arrow = [this](const char* name, QStyle::StandardPixmap picture, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(picture));
        SetPlainToolTip(*b, tip);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    btnToolsMoveUp_ = arrow("btnToolsMoveUp", QStyle::SP_ArrowUp, tr("Move up"));
    btnToolMoveDown_ = arrow("btnToolMoveDown", QStyle::SP_ArrowDown, tr("Move down"));

    connect(btnToolAdd_, &QPushButton::clicked, this, &QtToolsPage::btnToolAddClick);
    connect(btnToolsEdit_, &QPushButton::clicked, this, &QtToolsPage::btnToolsEditClick);
    connect(btnToolDelete_, &QPushButton::clicked, this, &QtToolsPage::btnToolDeleteClick);
    connect(btnToolsMoveUp_, &QToolButton::clicked, this, &QtToolsPage::btnToolsMoveUpClick);
    connect(btnToolMoveDown_, &QToolButton::clicked, this, &QtToolsPage::btnToolMoveDownClick);
    // A click, and a move of the selection by keyboard, both apply the button rule.
    connect(lbTools_, &QListWidget::itemSelectionChanged, this, &QtToolsPage::lbToolsClick);
    connect(lbTools_, &QListWidget::itemClicked, this, &QtToolsPage::lbToolsClick);
    connect(lbTools_, &QListWidget::itemDoubleClicked, this, &QtToolsPage::btnToolsEditClick);

    auto* arrows = new QHBoxLayout;
    arrows->addWidget(btnToolsMoveUp_);
    arrows->addWidget(btnToolMoveDown_);
    arrows->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(btnToolAdd_);
    side->addWidget(btnToolDelete_);
    side->addWidget(btnToolsEdit_);
    side->addStretch();
    side->addLayout(arrows);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lbTools_, 1);
    layout->addLayout(side);

    fillList();
    showButtons();
}

void QtToolsPage::load(const OptionsInput&)
{
    snapshot_ = table_;
    fillList();
    showButtons();
}

void QtToolsPage::cancel() { table_ = snapshot_; }

int QtToolsPage::selectedRow() const
{
    const QList<QListWidgetItem*> items = lbTools_->selectedItems();
    return items.isEmpty() ? -1 : lbTools_->row(items.constFirst());
}

void QtToolsPage::fillList()
{
    const QSignalBlocker block(lbTools_);
    lbTools_->clear();
    for (const std::string& name : table_.names())
        lbTools_->addItem(toQ(name));
    lbTools_->setCurrentItem(nullptr);
    lbTools_->clearSelection();
}

void QtToolsPage::showButtons()
{
    buttons_.add = !table_.full();
    btnToolAdd_->setEnabled(buttons_.add);
    btnToolDelete_->setEnabled(buttons_.del);
    btnToolsEdit_->setEnabled(buttons_.edit);
    btnToolsMoveUp_->setEnabled(buttons_.up);
    btnToolMoveDown_->setEnabled(buttons_.down);
}

void QtToolsPage::lbToolsClick()
{
    ToolListClick(buttons_, selectedRow(), lbTools_->count(), table_.full());
    showButtons();
}

void QtToolsPage::btnToolAddClick()
{
    // With all 256 positions taken the button is disabled; a click that reaches here anyway
    // does nothing.
    if (table_.full())
        return;
    openProperties(ToolEdit::Append, -1);
}

void QtToolsPage::btnToolsEditClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    openProperties(ToolEdit::Replace, row);
}

void QtToolsPage::openProperties(ToolEdit mode, int position)
{
    TfrmTools dialog(table_, mode, position, browse_, services_, window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    btnToolAdd_->setFocus();
    fillList();
    showButtons();
}

void QtToolsPage::btnToolDeleteClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (prompter_.message(services_.messages().areYouSure, "Veltrano", MsgIcon::Question, MsgButtons::YesNo)
        == MsgAnswer::Yes) {
        table_.remove(row);
        fillList();
        btnToolAdd_->setFocus();
    }
    AfterDeleteQuestion(buttons_, selectedRow(), table_.full());
    showButtons();
}

void QtToolsPage::btnToolsMoveUpClick()
{
    if (MoveToolUp(table_, selectedRow()))
        fillList();
}

void QtToolsPage::btnToolMoveDownClick()
{
    if (MoveToolDown(table_, selectedRow()))
        fillList();
}

} // namespace vt
