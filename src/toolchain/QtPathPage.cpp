#include "toolchain/QtPathPage.h"

#include "platform/qt/QtText.h"
#include "platform/qt/QtPlainText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vt {

QtPathPage::QtPathPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("tsPath");
    auto* gbSlots = new QGroupBox(tr("Slots"), this);
    gbSlots->setObjectName("gbSlots");

    lbSlots_ = new QListWidget(gbSlots);
    lbSlots_->setObjectName("lbSlots");
    lbSlots_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto button = [gbSlots](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, gbSlots);
        b->setObjectName(name);
        // Enter belongs to the dialog's OK, wherever the focus is.
        b->setAutoDefault(false);
        return b;
    };
    spAdd_ = button("spAdd", tr("Add..."));
    spDel_ = button("spDel", tr("Delete"));
    spEdit_ = button("spEdit", tr("Edit"));
    spImport_ = button("spImport", tr("Import preset..."));
    SetPlainToolTip(*spImport_, tr("Adds a ready-made scheme for one of the tool chains in the presets folder"));
    presetsMenu_ = new QMenu(spImport_);
    presetsMenu_->setObjectName("pmPresets");
    presetsMenu_->setToolTipsVisible(true);
    spImport_->setMenu(presetsMenu_);
    connect(presetsMenu_, &QMenu::aboutToShow, this, &QtPathPage::fillPresetsMenu);

    auto arrow = [this, gbSlots](const char* name, QStyle::StandardPixmap picture, const QString& tip) {
        auto* b = new QToolButton(gbSlots);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(picture));
        SetPlainToolTip(*b, tip);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    spUp_ = arrow("spUp", QStyle::SP_ArrowUp, tr("Move up"));
    spDown_ = arrow("spDown", QStyle::SP_ArrowDown, tr("Move down"));

    connect(spAdd_, &QPushButton::clicked, this, &QtPathPage::spAddClick);
    connect(spEdit_, &QPushButton::clicked, this, &QtPathPage::spEditClick);
    connect(spDel_, &QPushButton::clicked, this, &QtPathPage::spDelClick);
    connect(spUp_, &QToolButton::clicked, this, &QtPathPage::spUpClick);
    connect(spDown_, &QToolButton::clicked, this, &QtPathPage::spDownClick);
    // A click, and a move of the selection by keyboard, both apply the button rule.
    connect(lbSlots_, &QListWidget::itemSelectionChanged, this, &QtPathPage::lbSlotsClick);
    connect(lbSlots_, &QListWidget::itemClicked, this, &QtPathPage::lbSlotsClick);
    connect(lbSlots_, &QListWidget::itemDoubleClicked, this, &QtPathPage::spEditClick);

    auto* arrows = new QHBoxLayout;
    arrows->addWidget(spUp_);
    arrows->addWidget(spDown_);
    arrows->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(spAdd_);
    side->addWidget(spDel_);
    side->addWidget(spEdit_);
    side->addSpacing(8);
    side->addWidget(spImport_);
    side->addStretch();
    side->addLayout(arrows);
    auto* inside = new QHBoxLayout(gbSlots);
    inside->addWidget(lbSlots_, 1);
    inside->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSlots);

    setTabOrder(lbSlots_, spAdd_);
    setTabOrder(spAdd_, spDel_);
    setTabOrder(spDel_, spEdit_);
    setTabOrder(spEdit_, spImport_);
    setTabOrder(spImport_, spUp_);
    setTabOrder(spUp_, spDown_);
}

void QtPathPage::load(const OptionsInput& input)
{
    table_ = &input.slotTable;
    snapshot_ = *table_;
    browsers_ = input.browsers;
    services_ = input.services;
    presetsFolder_ = input.presetsFolder;
    fillList();
    showButtons();
}

void QtPathPage::cancel()
{
    if (table_)
        *table_ = snapshot_;
}

void QtPathPage::apply(OptionsChoices& choices) const
{
    // Where the imported scheme is now: the user may have moved it, or deleted it again.
    if (!imported_ || !table_)
        return;
    for (int i = 0; i < table_->count(); ++i)
        if (table_->at(i) == *imported_)
            choices.currentScheme = i;
}

void QtPathPage::fillPresetsMenu()
{
    presetsMenu_->clear();
    const std::vector<Preset> presets = ListPresets(presetsFolder_);
    if (presets.empty()) {
        presetsMenu_->addAction(PlainMenuCaption(toQ(WithFirst(services_.messages().noPresets, presetsFolder_))))->setEnabled(false);
        return;
    }
    for (const Preset& preset : presets) {
        QAction* item = presetsMenu_->addAction(PlainMenuCaption(toQ(preset.scheme.S_Name)));
        SetPlainToolTip(*item, toQ(preset.fileName));
        connect(item, &QAction::triggered, this, [this, preset] { importPreset(preset); });
    }
}

void QtPathPage::importPreset(const Preset& preset)
{
    const std::optional<int> row = ImportPresetScheme(*table_, preset);
    if (!row)
        return;  // all slots taken; the button is disabled then as well
    imported_ = preset.scheme;
    fillList();
    {
        const QSignalBlocker block(lbSlots_);
        lbSlots_->setCurrentRow(*row);
    }
    lbSlotsClick();
    emit keywordsImported(preset.keywords);
}

int QtPathPage::selectedRow() const
{
    const QList<QListWidgetItem*> items = lbSlots_->selectedItems();
    return items.isEmpty() ? -1 : lbSlots_->row(items.constFirst());
}

void QtPathPage::select(int row)
{
    const QSignalBlocker block(lbSlots_);
    lbSlots_->setCurrentRow(row);
}

void QtPathPage::fillList()
{
    const QSignalBlocker block(lbSlots_);
    lbSlots_->clear();
    for (const std::string& name : table_->names())
        lbSlots_->addItem(toQ(name));
    lbSlots_->setCurrentItem(nullptr);
}

void QtPathPage::showButtons()
{
    spAdd_->setEnabled(!table_->full());
    spImport_->setEnabled(!table_->full());
    spDel_->setEnabled(buttons_.del);
    spEdit_->setEnabled(buttons_.edit);
    spUp_->setEnabled(buttons_.up);
    spDown_->setEnabled(buttons_.down);
}

void QtPathPage::lbSlotsClick()
{
    ApplyButtonRule(buttons_, selectedRow(), lbSlots_->count());
    showButtons();
}

void QtPathPage::spAddClick()
{
    // The table has no room for a 102nd scheme; the button is disabled then as well.
    if (table_->full())
        return;
    openProperties(SlotEdit::Append, -1);
}

void QtPathPage::spEditClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    lbSlotsClick();
    openProperties(SlotEdit::Replace, row);
}

void QtPathPage::openProperties(SlotEdit mode, int position)
{
    TfrmSlots dialog(*table_, mode, position, browsers_, services_, window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list shows the new names with no selection; the buttons keep their state.
    fillList();
    showButtons();
}

void QtPathPage::spDelClick()
{
    int selected = selectedRow();
    if (selected < 0)
        return;
    const int row = selected;
    DeleteScheme(*table_, selected, buttons_);
    {
        const QSignalBlocker block(lbSlots_);
        delete lbSlots_->takeItem(row);
        lbSlots_->clearSelection();
        lbSlots_->setCurrentItem(nullptr);
    }
    showButtons();
}

void QtPathPage::spUpClick()
{
    int selected = selectedRow();
    const int before = selected;
    MoveSchemeUp(*table_, selected, buttons_);
    if (selected != before) {
        lbSlots_->item(selected)->setText(toQ(table_->at(selected).S_Name));
        lbSlots_->item(before)->setText(toQ(table_->at(before).S_Name));
        select(selected);
    }
    showButtons();
}

void QtPathPage::spDownClick()
{
    int selected = selectedRow();
    const int before = selected;
    MoveSchemeDown(*table_, selected, buttons_);
    if (selected != before) {
        lbSlots_->item(selected)->setText(toQ(table_->at(selected).S_Name));
        lbSlots_->item(before)->setText(toQ(table_->at(before).S_Name));
        select(selected);
    }
    showButtons();
}

} // namespace vt
