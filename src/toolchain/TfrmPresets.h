#pragma once
// The first start's offer of a compiler scheme: one list of the presets whose tools are
// installed, OK and Cancel. OK (Enter, a double click) chooses the selected line; Cancel
// (Esc, the close box) chooses none. F1 opens the getting-started help.

#include "toolchain/Presets.h"
#include "ui/TfrmDialog.h"

#include <optional>
#include <vector>

class QListWidget;

namespace vt {

class TfrmPresets : public TfrmDialog {
    Q_OBJECT

public:
    // presets: one line each, in this order; the first is selected.
    TfrmPresets(const std::vector<Preset>& presets, DialogServices services, QWidget* parent = nullptr);

    // The position of the preset chosen with OK; none before OK or after Cancel.
    std::optional<int> chosen() const { return chosen_; }

private:
    void choose();

    QListWidget* lbPresets_;
    std::optional<int> chosen_;
};

} // namespace vt
