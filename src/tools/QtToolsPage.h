#pragma once
// The "Tools" page of the Options dialog: the tools in menu order, edited in place in the
// program's tool table through "Add...", "Edit", "Delete" and the two arrows.

#include "tools/TfrmTools.h"
#include "tools/ToolTable.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QToolButton;

namespace vt {

class Prompter;

class QtToolsPage : public QWidget {
    Q_OBJECT

public:
    // prompter asks "Are you sure?"; browse and help go to "Tools Properties".
    QtToolsPage(ToolTable& table, Prompter& prompter, ToolBrowser browse, std::function<void()> help,
                QWidget* parent = nullptr);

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
    std::function<void()> help_;
    ToolButtons buttons_;

    QListWidget* lbTools_;
    QPushButton* btnToolAdd_;
    QPushButton* btnToolDelete_;
    QPushButton* btnToolsEdit_;
    QToolButton* btnToolsMoveUp_;
    QToolButton* btnToolMoveDown_;
};

} // namespace vt
