#pragma once
// The "Path" page of the Options dialog: the compiler schemes in list order, edited in place
// in the program's slot table through "Add...", "Edit", "Delete" and the two arrows. Cancel
// puts back the table as it was when the dialog opened.

#include "options/OptionsPage.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/Presets.h"
#include "toolchain/TfrmSlots.h"

#include <QWidget>

class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace vt {

class QtPathPage : public QWidget, public OptionsPage {
    Q_OBJECT

public:
    explicit QtPathPage(QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Path"); }
    // Takes the snapshot of the table and lists it.
    void load(const OptionsInput& input) override;
    // The scheme imported last becomes the current one.
    void apply(OptionsChoices& choices) const override;
    void cancel() override;

    void spAddClick();
    void spEditClick();
    void spDelClick();
    void spUpClick();
    void spDownClick();
    // The button rule, for a click on the list or a change of its selection.
    void lbSlotsClick();
    // Adds the preset's scheme (or finds the same scheme in the list), selects it and hands
    // its keywords to keywordsImported.
    void importPreset(const Preset& preset);

signals:
    // A preset's keywords, for the Compilation page's list.
    void keywordsImported(const std::vector<std::string>& keywords);

private:
    // The selected list row, or -1.
    int selectedRow() const;
    void select(int row);
    // The list shows the table's names in order, nothing selected.
    void fillList();
    // Opens "Compiler Properties" and refills the list when it was left with OK.
    void openProperties(SlotEdit mode, int position);
    // Shows buttons_ on the buttons; "Add..." is usable while the table has a free slot.
    void showButtons();
    // The presets menu, read from the folder each time it opens.
    void fillPresetsMenu();

    SlotTable* table_ = nullptr;  // the program's, from load()
    SlotTable snapshot_;
    SchemeBrowsers browsers_;
    DialogServices services_;
    PathButtons buttons_;
    std::string presetsFolder_;
    std::optional<TSlots> imported_;

    QListWidget* lbSlots_;
    QPushButton* spAdd_;
    QPushButton* spDel_;
    QPushButton* spEdit_;
    QPushButton* spImport_;
    QMenu* presetsMenu_;
    QToolButton* spUp_;
    QToolButton* spDown_;
};

} // namespace vt
