/*
 * Lists the slot table for editing and adds ready-made schemes from a presets menu. load must run
 * first, as the properties dialog and the import both work through the table_ pointer it sets. An
 * import keeps a copy of its scheme in imported_, and apply later looks for that copy in the table
 * to choose the current scheme.
 */
#include "toolchain/QtPathPage.h"

#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"
#include "toolchain/TfrmSlots.h"

#include <QMenu>
#include <QPushButton>

namespace vt {

QtPathPage::QtPathPage(QWidget* parent)
    : QtTablePage({"tsPath", "gbSlots", "lbSlots", "spAdd", "spDel", "spEdit", "spUp", "spDown"}, tr("Slots"),
                  kPathPageRules, parent)
{
    spImport_ = addButton("spImport", tr("Import preset..."));
    SetPlainToolTip(*spImport_, tr("Adds a ready-made scheme for one of the tool chains in the presets folder"));
    presetsMenu_ = new QMenu(spImport_);
    presetsMenu_->setObjectName("pmPresets");
    presetsMenu_->setToolTipsVisible(true);
    spImport_->setMenu(presetsMenu_);
    connect(presetsMenu_, &QMenu::aboutToShow, this, &QtPathPage::fillPresetsMenu);
}

void QtPathPage::load(const OptionsInput& input)
{
    table_ = &input.slotTable;
    presetsFolder_ = input.presetsFolder;
    attach(input.slotTable, input.prompter, input.services);
}

void QtPathPage::apply(OptionsChoices& choices) const
{
    // Where the imported scheme is now: the user may have moved it, or deleted it again.
    if (!imported_ || !table_)
        return;
    // The scheme is found by its contents, not by its row. With equal rows the last one wins; with
    // none, currentScheme keeps its value.
    for (int i = 0; i < table_->count(); ++i)
        if (table_->at(i) == *imported_)
            choices.currentScheme = i;
}

bool QtPathPage::openProperties(EditMode mode, int position)
{
    TfrmSlots dialog(*table_, mode, position, prompter(), services(), window());
    return dialog.exec() == QDialog::Accepted;
}

void QtPathPage::fillPresetsMenu()
{
    // clear also deletes the items of the last opening, with their connections.
    presetsMenu_->clear();
    const std::vector<Preset> presets = ListPresets(presetsFolder_);
    if (presets.empty()) {
        presetsMenu_->addAction(PlainMenuCaption(toQ(WithFirst(services().messages().noPresets, presetsFolder_))))->setEnabled(false);
        return;
    }
    for (const Preset& preset : presets) {
        QAction* item = presetsMenu_->addAction(PlainMenuCaption(toQ(preset.scheme.S_Name)));
        SetPlainToolTip(*item, toQ(preset.fileName));
        // preset is captured by value, since the presets vector is gone when the item is clicked.
        connect(item, &QAction::triggered, this, [this, preset] { importPreset(preset); });
    }
}

void QtPathPage::importPreset(const Preset& preset)
{
    const std::optional<int> row = ImportPresetScheme(*table_, preset);
    if (!row)
        return;  // all slots taken; the button is disabled then as well
    imported_ = preset.scheme;
    // The list is refilled first, so that a newly added row is there to be selected.
    fillList();
    select(*row);
    listClick();
    emit keywordsImported(preset.keywords);
}

} // namespace vt
