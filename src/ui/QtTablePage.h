#pragma once
// What the list pages over a table of records share (the Path page's compiler schemes, the
// Tools page's tools): the list of names in table order, "Add...", "Delete", "Edit" and the
// two arrows beside it, edited in place in the program's table through the page's properties
// dialog, under the rules the page names. Cancel of the dialog puts back the table as it was
// when it was attached.

#include "ui/RecordList.h"
#include "ui/TablePageRules.h"
#include "ui/TfrmDialog.h"

#include <QWidget>

#include <memory>
#include <vector>

class QBoxLayout;
class QListWidget;
class QPushButton;
class QToolButton;

namespace vt {

class Prompter;

class QtTablePage : public QWidget {
    Q_OBJECT

public:
    // The object names of the page and its controls; group, when set, names a group box
    // around the list and its buttons.
    struct Names {
        const char* page;
        const char* group;
        const char* list;
        const char* add;
        const char* del;
        const char* edit;
        const char* up;
        const char* down;
    };

    // The list: cleared, then every record's name in table order, nothing selected.
    void fillList();
    // A click on the list, and a move of its selection by keyboard: the button rule.
    void listClick();
    void addClick();
    // "Edit" and a double click on the list.
    void editClick();
    void deleteClick();
    void moveUpClick();
    void moveDownClick();

    const ListButtons& buttons() const { return buttons_; }

protected:
    QtTablePage(const Names& names, const QString& groupCaption, TablePageRules rules, QWidget* parent);

    // The table the page edits, kept as it is now for restore(); the prompter asks the page's
    // questions and picks for its properties dialog.
    template <class Table> void attach(Table& table, Prompter& prompter, DialogServices services)
    {
        attachRecords(std::make_unique<TableRecords<Table>>(table), prompter, std::move(services));
    }
    // Puts back the table as attach() found it.
    void restore();

    // Opens the properties dialog on the record at position (Replace) or on a new one
    // (Append); true when it was left with OK.
    virtual bool openProperties(EditMode mode, int position) = 0;

    // A further button below "Edit", enabled while "Add..." is.
    QPushButton* addButton(const char* name, const QString& caption);

    // The selected row, or -1.
    int selectedRow() const;
    // Selects a row without the button rule.
    void select(int row);
    // Shows buttons_ on the buttons; "Add..." is usable while the table has room.
    void showButtons();

    Prompter& prompter() const { return *prompter_; }
    const DialogServices& services() const { return services_; }

private:
    void attachRecords(std::unique_ptr<RecordList> records, Prompter& prompter, DialogServices services);
    void move(MoveDirection direction);
    // After OK of the properties dialog: the list shows the new names with no selection;
    // the buttons keep their state.
    void propertiesChanged();
    void setTabOrders();

    TablePageRules rules_;
    std::unique_ptr<RecordList> records_;
    Prompter* prompter_ = nullptr;
    DialogServices services_;
    ListButtons buttons_;

    QListWidget* list_;
    QPushButton* add_;
    QPushButton* del_;
    QPushButton* edit_;
    QToolButton* up_;
    QToolButton* down_;
    std::vector<QPushButton*> more_;  // the buttons of addButton
    QBoxLayout* side_;
};

} // namespace vt
