#pragma once
// The Replace dialog: created once by the main window and kept for the run. OK (or Enter in
// either box) closes with 1, Replace All with 10, Cancel (or Esc) with 0.

#include "document/QtSearchControls.h"
#include "ui/TfrmDialog.h"

#include <optional>

class QCheckBox;

namespace vt {

class TfrmReplace : public TfrmDialog {
public:
    explicit TfrmReplace(DialogServices services = {}, QWidget* parent = nullptr);

    // Puts word into "Text to Find:", selected ("Replace With:" keeps its text), and shows the
    // dialog modally; the request when it closed with OK or Replace All.
    std::optional<ReplaceRequest> run(const std::string& word);

    FindChoices choices() const { return controls_.choices(); }
    bool prompt() const;
    std::string text() const;
    std::string replacement() const;
    const SearchHistory& findHistory() const { return findHistory_; }
    const SearchHistory& replaceHistory() const { return replaceHistory_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeWith(ReplaceResult result);

    QComboBox* findText_ = nullptr;
    QComboBox* replaceText_ = nullptr;
    QCheckBox* prompt_ = nullptr;
    SearchOptionControls controls_;
    SearchHistory findHistory_;
    SearchHistory replaceHistory_;
};

} // namespace vt
