#pragma once
// "Compiler Properties": the fields of one compiler scheme. OK either replaces the scheme
// at a given position of the table or appends a new one; Cancel changes nothing.

#include "toolchain/CompilerSchemes.h"

#include "ui/TfrmProperties.h"

#include <QList>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace vt {

class TfrmSlots : public TfrmProperties {
    Q_OBJECT

public:
    // With EditMode::Replace the fields start from the scheme at position, which OK replaces;
    // with EditMode::Append they start empty and position is not used. The "..." buttons pick
    // through prompter.
    TfrmSlots(SlotTable& table, EditMode mode, int position, Prompter& prompter, DialogServices services,
              QWidget* parent = nullptr);

    // The field texts as a record, taken as typed.
    // The field texts as a record, taken as typed (the outline's choice as its stored name).
    TSlots fields() const { return RecordOf<TSlots>(texts()); }

    // A macro menu entry: the token goes at the end of the parameters field whose button
    // opened the menu, wherever the caret is.
    void appendMacro(const QString& token);

protected:
    // The captions may have changed: the fields line up again.
    void captionsApplied() override;

private:
    QToolButton* addBrowseButton(const char* name, std::function<void()> click);
    QToolButton* addMacroButton(const char* name, QLineEdit* target);

    // The fields' captions, each in the row of its field.
    QList<QLabel*> labels_;
    QMenu* pmMacros_ = nullptr;
    QLineEdit* macroTarget_ = nullptr;
};

} // namespace vt
