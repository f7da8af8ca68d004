#pragma once
// The template dialog "Masks": the templates of the masks folder, "Open" and "Close".

#include "ui/TfrmDialog.h"

#include <string>
#include <vector>

class QListWidget;

namespace vt {

class TfrmMasks : public TfrmDialog {
    Q_OBJECT

public:
    // folder is the masks folder with a trailing '/'.
    TfrmMasks(const std::string& folder, DialogServices services, QWidget* parent = nullptr);

    QListWidget* list() const { return lbMasks_; }
    // After "Open": the full path of the selected template, empty when none was selected.
    // The caller opens it once the dialog has closed.
    const std::string& chosenPath() const { return chosen_; }
    void btnOpenClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string folder_;
    std::string chosen_;
    std::vector<std::string> names_;  // as the file system spells them
    QListWidget* lbMasks_;
};

} // namespace vt
