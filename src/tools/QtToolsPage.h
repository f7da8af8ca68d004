#pragma once
// The "Tools" page of the Options dialog: the tools in menu order, edited in place in the
// program's tool table through "Add...", "Edit", "Delete" and the two arrows. Cancel of the
// dialog puts the table back as it was when the page was loaded.

#include "ui/OptionsPage.h"
#include "tools/ToolTable.h"
#include "ui/QtTablePage.h"

namespace vt {

class Prompter;

class QtToolsPage : public QtTablePage, public OptionsPage {
    Q_OBJECT

public:
    // prompter asks "Are you sure?" and picks the program of "Tools Properties"; services go
    // to that dialog.
    QtToolsPage(ToolTable& table, Prompter& prompter, DialogServices services, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Tools"); }
    // Keeps a copy of the table for Cancel and fills the list.
    void load(const OptionsInput& input) override;
    // The table is the program's own and already holds the edits: OK stores it.
    void apply(OptionsChoices&) const override {}
    void cancel() override { restore(); }

protected:
    // "Tools Properties".
    bool openProperties(EditMode mode, int position) override;

private:
    ToolTable& table_;
};

} // namespace vt
