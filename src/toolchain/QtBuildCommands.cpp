/*
 * Keeps the scheme selector, the slot table and the build actions in step. LoadSlots fills the
 * table, UpdateSlotsList copies its names into the selector, and applyCommandRule then enables or
 * disables the actions and tells the listener. A position in the selector is used directly as a
 * position in the table, so the two must list the schemes in the same order.
 */
#include "toolchain/QtBuildCommands.h"

#include "platform/qt/QtText.h"
#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QComboBox>

namespace vt {

QtBuildCommands::QtBuildCommands(QWidget* owner) : QObject(owner)
{
    selector_ = new QComboBox(owner);
    selector_->setObjectName("cbCurrentScheme");
    selector_->setFixedWidth(200);
    selector_->setEditable(false);
    selector_->setEnabled(false);
    SetPlainToolTip(*selector_, tr("Compiler scheme"));
    // QComboBox emits activated only for a user's pick, so code that sets the index calls
    // applyCommandRule itself.
    connect(selector_, &QComboBox::activated, this, [this] { applyCommandRule(); });
}

const TSlots* QtBuildCommands::currentScheme() const
{
    const int selected = selector_->currentIndex();
    return slots_.valid(selected) ? &slots_.at(selected) : nullptr;
}

int QtBuildCommands::currentSchemeIndex() const { return selector_->currentIndex(); }

void QtBuildCommands::LoadSlots(const Registry& registry)
{
    const LoadedSlots loaded = vt::LoadSlots(registry, slots_);
    switch (loaded.outcome) {
    case LoadedSlots::Outcome::NoPathsKey:
        return;
    case LoadedSlots::Outcome::NoSchemes:
        selector_->setEnabled(false);
        return;
    case LoadedSlots::Outcome::Loaded:
        break;
    }
    UpdateSlotsList();
    // A stored position outside the list selects nothing: with 3 schemes, 3 gives -1.
    selector_->setCurrentIndex(loaded.current >= 0 && loaded.current < selector_->count() ? loaded.current : -1);
    applyCommandRule();
}

void QtBuildCommands::UpdateSlotsList()
{
    // Read before clear, which resets the index. The choice is kept by position, not by name: 2
    // stays 2 unless fewer than 3 schemes remain.
    const int remembered = selector_->currentIndex();
    const QSignalBlocker quiet(selector_);
    selector_->clear();
    for (const std::string& name : slots_.names())
        selector_->addItem(toQ(name));
    selector_->setCurrentIndex(remembered < selector_->count() ? remembered : -1);
    applyCommandRule();
    selector_->setEnabled(slots_.count() != 0);
}

void QtBuildCommands::select(int position)
{
    selector_->setCurrentIndex(position >= 0 && position < selector_->count() ? position : -1);
    applyCommandRule();
}

void QtBuildCommands::applyCommandRule()
{
    const bool on = CommandRule(selector_->count(), selector_->currentIndex());
    for (QAction* a : commands_)
        a->setEnabled(on);
    if (currentSchemeMayHaveChanged)
        currentSchemeMayHaveChanged();
}

} // namespace vt
