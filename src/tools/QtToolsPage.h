#pragma once
// The "Tools" page of the Options dialog: the tools in menu order, edited in place in the
// program's tool table through "Add...", "Edit", "Delete" and the two arrows. Cancel of the
// dialog puts the table back as it was when the page was loaded.

#include "options/OptionsPage.h"
#include "tools/TfrmTools.h"
#include "tools/ToolTable.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QToolButton;

namespace vt {

class Prompter;

class QtToolsPage : public QWidget, public OptionsPage {
    Q_OBJECT

public:
    // prompter asks "Are you sure?"; browse and services go to "Tools Properties".
    QtToolsPage(ToolTable& table, Prompter& prompter, ToolBrowser browse, DialogServices services,
                QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Tools"); }
    // Keeps a copy of the table for Cancel and fills the list.
    void load(const OptionsInput& input) override;
    // The table is the program's own and already holds the edits: OK stores it.
    void apply(OptionsChoices&) const override {}
    void cancel() override;

    // The list is cleared and shows every tool's title in table order, nothing selected.
    void fillList();
    void lbToolsClick();
    void btnToolAddClick();
    void btnToolsEditClick();
    void btnToolDeleteClick();
    void btnToolsMoveUpClick();
    void btnToolMoveDownClick();

    const ToolButtons& buttons() const { return buttons_; }

private:
    int selectedRow() const;
    void openProperties(ToolEdit mode, int position);
    void showButtons();

    ToolTable& table_;
    Prompter& prompter_;
    ToolBrowser browse_;
    DialogServices services_;
    ToolTable snapshot_;
    ToolButtons buttons_;

    QListWidget* lbTools_;
    QPushButton* btnToolAdd_;
    QPushButton* btnToolDelete_;
    QPushButton* btnToolsEdit_;
    QToolButton* btnToolsMoveUp_;
    QToolButton* btnToolMoveDown_;
};

} // namespace vt
