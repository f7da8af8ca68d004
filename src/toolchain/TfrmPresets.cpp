/*
 * Shows the given presets as a list and keeps the number of the one picked. Rows are added in the
 * order of presets, so chosen_ is also the index into that vector. OK and a double click both go
 * through choose, which accepts the dialog; Cancel rejects it and leaves chosen_ alone.
 */
#include "toolchain/TfrmPresets.h"

#include "ui/HelpTopics.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vt {

TfrmPresets::TfrmPresets(const std::vector<Preset>& presets, DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::FirstStart, parent)
{
    setObjectName("frmPresets");
    setWindowTitle(tr("Compiler Scheme"));

    auto* intro = new QLabel(tr("Veltrano builds a program with the assembler and the linker of a compiler "
                                "scheme. These tool chains are installed; &choose the one to build with:"),
                             this);
    intro->setObjectName("lblPresets");
    intro->setWordWrap(true);
    // A language file's text is shown as it stands.
    intro->setTextFormat(Qt::PlainText);

    lbPresets_ = new QListWidget(this);
    lbPresets_->setObjectName("lbPresets");
    lbPresets_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const Preset& preset : presets) {
        auto* line = new QListWidgetItem(toQ(preset.scheme.S_Name), lbPresets_);
        line->setToolTip(PlainToolTip(toQ(preset.scheme.S_Asm + "\n" + preset.scheme.S_Link + "\n" + preset.scheme.S_Debug)));
    }
    // A row is current from the start, so OK works without a click in the list.
    if (lbPresets_->count() > 0)
        lbPresets_->setCurrentRow(0);
    // The & in the intro's text marks a shortcut key that moves the focus to its buddy, the list.
    intro->setBuddy(lbPresets_);

    auto* later = new QLabel(tr("Settings > Options, page \"Path\", adds or changes compiler schemes later."), this);
    later->setObjectName("lblLater");
    later->setWordWrap(true);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("btnCancel");
    // A focused auto-default button would take over Enter; this keeps it on OK.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TfrmPresets::choose);
    connect(cancel, &QPushButton::clicked, this, &TfrmPresets::reject);
    connect(lbPresets_, &QListWidget::itemDoubleClicked, this, &TfrmPresets::choose);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(lbPresets_);
    layout->addWidget(later);
    layout->addLayout(buttons);
    // As high as its lines (the five shipped presets without scrolling, up to ten).
    const int row = lbPresets_->count() > 0 ? lbPresets_->sizeHintForRow(0) : fontMetrics().height();
    // Five presets give five rows, one or two still give three, and twelve give ten with
    // scrolling. The frame counts twice, at top and bottom.
    lbPresets_->setFixedHeight(row * std::clamp(lbPresets_->count(), 3, 10) + 2 * lbPresets_->frameWidth());
    setMinimumWidth(420);
    lbPresets_->setFocus();
}

void TfrmPresets::choose()
{
    // Without a current row, as in an empty list, the dialog stays open.
    const int row = lbPresets_->currentRow();
    if (row < 0)
        return;
    chosen_ = row;
    accept();
}

} // namespace vt
