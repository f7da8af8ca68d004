#pragma once
// "Tools Properties": the title, program and parameters of one tool. OK replaces the tool
// that "Edit" opened or appends a new one ("Add..."); Cancel changes nothing. Enter anywhere
// acts as OK, Esc as Cancel.

#include "tools/ToolTable.h"
#include "ui/TfrmProperties.h"

class QLineEdit;

namespace vt {

class TfrmTools : public TfrmProperties {
    Q_OBJECT

public:
    // With EditMode::Replace the fields start from the tool at position; with Append they
    // start empty. "Browse..." picks through prompter. F1 opens the Tools page's help.
    TfrmTools(ToolTable& table, EditMode mode, int position, Prompter& prompter, DialogServices services,
              QWidget* parent = nullptr);

    // "Browse...": a picked file that exists replaces the program with its full path.
    void btnBrowseClick();

private:
    QLineEdit* ePath_;
};

} // namespace vt
