/*
 * Lists the templates of a folder and keeps the path of the one picked for the caller to read
 * afterwards. The Open button, a double click and Enter all end in btnOpenClick, which stores the
 * path before it accepts. List rows and names_ share one order, and that is what lets a row number
 * serve as an index.
 */
#include "document/TfrmMasks.h"

#include "ui/HelpTopics.h"
#include "document/Templates.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

TfrmMasks::TfrmMasks(const std::string& folder, DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::Templates, parent), folder_(folder)
{
    setObjectName("frmMasks");
    setWindowTitle(tr("Masks"));
    resize(360, 300);

    lbMasks_ = new QListWidget(this);
    lbMasks_->setObjectName("lbMasks");
    names_ = ListTemplates(folder_);
    for (const std::string& name : names_)
        lbMasks_->addItem(toQ(name));
    // Preselects the first template so that Enter works right away; an empty list keeps the
    // current row at -1.
    if (lbMasks_->count() > 0 && lbMasks_->currentRow() < 0)
        lbMasks_->setCurrentRow(0);

    auto* btnOpen = new QPushButton(tr("Open"), this);
    btnOpen->setObjectName("btnOpen");
    btnOpen->setDefault(true);
    auto* btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName("btnClose");

    connect(btnOpen, &QPushButton::clicked, this, &TfrmMasks::btnOpenClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbMasks_, &QListWidget::itemDoubleClicked, this, &TfrmMasks::btnOpenClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbMasks_);
    layout->addLayout(buttons);
}

void TfrmMasks::btnOpenClick()
{
    const int row = lbMasks_->currentRow();
    // The path is built from names_ and not from the item's text, which has been through toQ. With
    // folder "masks/" and row 1 it is "masks/" followed by names_[1]; row -1 gives an empty path,
    // and the dialog is accepted all the same.
    chosen_ = row >= 0 && row < int(names_.size()) ? folder_ + names_[std::size_t(row)] : std::string();
    accept();
}

void TfrmMasks::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOpenClick();
        return;
    }
    TfrmDialog::keyPressEvent(event);
}

} // namespace vt
