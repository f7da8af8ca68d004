/*
 * Plugs the tool table into the generic table page by supplying widget names, rules and the dialog
 * that edits one record.
 */
#include "tools/QtToolsPage.h"

#include "tools/TfrmTools.h"

namespace vt {

QtToolsPage::QtToolsPage(ToolTable& table, Prompter& prompter, DialogServices services, QWidget* parent)
    : QtTablePage({"tsTools", nullptr, "lbTools", "btnToolAdd", "btnToolDelete", "btnToolsEdit", "btnToolsMoveUp",
                   "btnToolMoveDown"},
                  QString(), kToolsPageRules, parent),
      table_(table)
{
    attach(table_, prompter, std::move(services));
}

// Attaching again renews the state that cancel() restores.
void QtToolsPage::load(const OptionsInput&) { attach(table_, prompter(), services()); }

bool QtToolsPage::openProperties(EditMode mode, int position)
{
    // The dialog writes to table_ itself on OK; the result only reports that.
    TfrmTools dialog(table_, mode, position, prompter(), services(), window());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vt
