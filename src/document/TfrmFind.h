#pragma once
// The Find dialog: created once by the main window and kept for the run, so its options, text
// and history stay from one use to the next.

#include "document/QtSearchControls.h"
#include "ui/TfrmDialog.h"

#include <optional>

namespace vt {

class TfrmFind : public TfrmDialog {
public:
    explicit TfrmFind(DialogServices services = {}, QWidget* parent = nullptr);

    // Puts word into "Text to Find:", selected, and shows the dialog modally; what to find
    // when it closed with OK (or Enter).
    std::optional<FindRequest> run(const std::string& word);

    FindChoices choices() const { return controls_.choices(); }
    std::string text() const;
    const SearchHistory& history() const { return history_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void button1Click();

    QComboBox* findText_ = nullptr;
    SearchOptionControls controls_;
    SearchHistory history_;
};

} // namespace vt
