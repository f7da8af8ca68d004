#pragma once
// The "Path" page of the Options dialog: the compiler schemes in list order, edited in place
// in the program's slot table through "Add...", "Edit", "Delete" and the two arrows, and the
// presets to import. Cancel puts back the table as it was when the dialog opened.

#include "ui/OptionsPage.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/Presets.h"
#include "ui/QtTablePage.h"

#include <optional>

class QMenu;
class QPushButton;

namespace vt {

class QtPathPage : public QtTablePage, public OptionsPage {
    Q_OBJECT

public:
    explicit QtPathPage(QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Path"); }
    // Takes the snapshot of the table and lists it.
    void load(const OptionsInput& input) override;
    // The scheme imported last becomes the current one.
    void apply(OptionsChoices& choices) const override;
    void cancel() override { restore(); }

    // Adds the preset's scheme (or finds the same scheme in the list), selects it and hands
    // its keywords to keywordsImported.
    void importPreset(const Preset& preset);

signals:
    // A preset's keywords, for the Compilation page's list.
    void keywordsImported(const std::vector<std::string>& keywords);

protected:
    // "Compiler Properties".
    bool openProperties(EditMode mode, int position) override;

private:
    // The presets menu, read from the folder each time it opens.
    void fillPresetsMenu();

    SlotTable* table_ = nullptr;  // the program's, from load()
    std::string presetsFolder_;
    std::optional<TSlots> imported_;

    QPushButton* spImport_;
    QMenu* presetsMenu_;
};

} // namespace vt
