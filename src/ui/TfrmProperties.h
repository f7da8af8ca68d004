#pragma once
// What the properties dialogs of a table share ("Compiler Properties", "Tools Properties"):
// one record's fields as line edits, OK that replaces the record "Edit" opened (the edit mode
// flag set) or appends one ("Add...", the flag clear), Cancel that changes nothing, and the
// program and folder pickers of the prompter. Each opening is a new dialog with fresh fields.

#include "ui/RecordList.h"
#include "ui/TfrmDialog.h"

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace vt {

class Prompter;

class TfrmProperties : public TfrmDialog {
    Q_OBJECT

public:
    // The field texts as typed, in stored order; nothing is checked or trimmed.
    std::vector<std::string> texts() const;

    // OK: the texts go into the table. Should the table have no room all the same (the page
    // offers "Add..." only while it has), the dialog closes as Cancel would.
    void btnOKClick();
    // A program picked for field: when it names an existing file, its full path replaces the
    // field's text; otherwise the field is unchanged.
    void browseProgram(QLineEdit& field);
    // A folder picked for field replaces its text; Cancel leaves it unchanged.
    void browseFolder(QLineEdit& field);

protected:
    // With EditMode::Replace the fields start from the record at position, which OK replaces;
    // with Append they start empty and position is not used.
    template <class Table>
    TfrmProperties(Table& table, EditMode mode, int position, Prompter& prompter, DialogServices services,
                   int helpContext, QWidget* parent)
        : TfrmProperties(std::make_unique<TableRecords<Table>>(table), Table::value_type::kFieldCount, mode, position,
                         prompter, std::move(services), helpContext, parent)
    {
    }

    // The line edit of the record's field `index`.
    QLineEdit* addField(const char* name, int index);
    // A field chosen from a list: each entry shows its caption and stands for its stored text
    // (letter case aside). A stored text that no entry stands for is shown as it is and kept.
    struct Choice {
        QString caption;
        std::string stored;
    };
    QComboBox* addChoiceField(const char* name, int index, const std::vector<Choice>& choices);
    // "OK", the default button, and "Cancel", at the right of a row.
    struct Buttons {
        QPushButton* ok;
        QPushButton* cancel;
        QHBoxLayout* row;
    };
    Buttons addOkCancel();
    // Fills the fields from the record that "Edit" opened; called once the fields stand.
    void showRecord();

private:
    static void showChoice(QComboBox& list, const QString& stored);

    TfrmProperties(std::unique_ptr<RecordList> records, int fieldCount, EditMode mode, int position,
                   Prompter& prompter, DialogServices services, int helpContext, QWidget* parent);

    std::unique_ptr<RecordList> records_;
    EditMode mode_;
    int position_;
    Prompter& prompter_;
    // In the order of the record's fields: line edits and choice lists.
    std::vector<QWidget*> fields_;
};

} // namespace vt
