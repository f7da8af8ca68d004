#pragma once
// "Tools Properties": the title, program and parameters of one tool. OK replaces the tool
// that "Edit" opened or appends a new one ("Add..."); Cancel changes nothing. Enter anywhere
// acts as OK, Esc as Cancel.

#include "tools/ToolTable.h"
#include "ui/TfrmDialog.h"

#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace vt {

// Picks a file for "Program:"; nothing when cancelled. Left empty, Qt's open dialog is used.
using ToolBrowser = std::function<std::optional<std::string>(const std::string& current)>;

class TfrmTools : public TfrmDialog {
    Q_OBJECT

public:
    // With ToolEdit::Replace the fields start from the tool at position; with Append they
    // start empty. F1 opens the Tools page's help.
    TfrmTools(ToolTable& table, ToolEdit mode, int position, ToolBrowser browse, DialogServices services,
              QWidget* parent = nullptr);

    // The three texts as typed.
    TTools fields() const;

    void btnOKClick();
    // "Browse...": a picked file that exists replaces the program with its full path.
    void btnBrowseClick();

private:
    ToolTable& table_;
    ToolEdit mode_;
    int position_;
    ToolBrowser browse_;

    QLineEdit* eTitle_;
    QLineEdit* ePath_;
    QLineEdit* eParam_;
};

} // namespace vt
