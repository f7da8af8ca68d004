#pragma once
// The "Path" page of the Options dialog: the compiler schemes in list order, edited in place
// in the program's slot table through "Add...", "Edit", "Delete" and the two arrows.

#include "toolchain/CompilerSchemes.h"
#include "toolchain/TfrmSlots.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QToolButton;

namespace vt {

class QtPathPage : public QWidget {
    Q_OBJECT

public:
    // help runs on F1 in "Compiler Properties".
    QtPathPage(SlotTable& table, SchemeBrowsers browsers, std::function<void()> help, QWidget* parent = nullptr);

    void spAddClick();
    void spEditClick();
    void spDelClick();
    void spUpClick();
    void spDownClick();
    // The button rule, for a click on the list or a change of its selection.
    void lbSlotsClick();

private:
    // The selected list row, or -1.
    int selectedRow() const;
    void select(int row);
    // The list shows the table's names in order, nothing selected.
    void fillList();
    // Opens "Compiler Properties" and refills the list when it was left with OK.
    void openProperties(SlotEdit mode, int position);
    // Shows buttons_ on the buttons; "Add..." is usable while the table has a free slot.
    void showButtons();

    SlotTable& table_;
    SchemeBrowsers browsers_;
    std::function<void()> help_;
    PathButtons buttons_;

    QListWidget* lbSlots_;
    QPushButton* spAdd_;
    QPushButton* spDel_;
    QPushButton* spEdit_;
    QToolButton* spUp_;
    QToolButton* spDown_;
};

} // namespace vt
