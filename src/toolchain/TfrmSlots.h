#pragma once
// "Compiler Properties": the ten fields of one compiler scheme. OK either replaces the scheme
// at a given position of the table or appends a new one; Cancel changes nothing.

#include "toolchain/CompilerSchemes.h"

#include "ui/TfrmDialog.h"

#include <QList>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace vt {

// Where a program or a folder is picked; left empty, Qt's own dialogs are used.
struct SchemeBrowsers {
    // An executable file for "Assembler:", "Linker:" or "Debuger:"; nothing when cancelled.
    std::function<std::optional<std::string>(const std::string& current)> program;
    // The "Choose Directory" folder picker.
    std::function<std::optional<std::string>(const std::string& current)> folder;
};

// What OK does with the fields: replace the scheme that was opened, or add one after the last.
enum class SlotEdit { Append, Replace };

class TfrmSlots : public TfrmDialog {
    Q_OBJECT

public:
    // With SlotEdit::Replace the fields start from the scheme at position, which OK replaces;
    // with SlotEdit::Append they start empty and position is not used.
    TfrmSlots(SlotTable& table, SlotEdit mode, int position, SchemeBrowsers browsers, DialogServices services,
              QWidget* parent = nullptr);

    // The ten field texts as a record, taken as typed.
    TSlots fields() const;

    void btnOKClick();
    // The "..." buttons: a program for one of the three program fields, the work folder.
    void browseProgram(QLineEdit* field);
    void browseFolder();
    // A macro menu entry: the token goes at the end of the parameters field whose button
    // opened the menu, wherever the caret is.
    void appendMacro(const QString& token);

protected:
    // The captions may have changed: the fields line up again.
    void captionsApplied() override;

private:
    QLineEdit* addField(const char* name);
    QToolButton* addBrowseButton(const char* name, std::function<void()> click);
    QToolButton* addMacroButton(const char* name, QLineEdit* target);

    SlotTable& table_;
    SlotEdit mode_;
    int position_;
    SchemeBrowsers browsers_;

    // In the order of the record's fields (TSlots::field).
    std::array<QLineEdit*, TSlots::kFieldCount> fields_{};
    // The fields' captions, each in the row of its field.
    QList<QLabel*> labels_;
    QMenu* pmMacros_ = nullptr;
    QLineEdit* macroTarget_ = nullptr;
};

} // namespace vt
