/*
 * Runs one search question from start to finish and hands back a FindRequest. run() seeds the text
 * box and blocks in exec(), showEvent puts the focus there, and OK goes through button1Click,
 * which stores the history before accepting. Only then does run() read the text and the options
 * from the widgets.
 */
#include "document/TfrmFind.h"

#include "ui/HelpTopics.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vt {

TfrmFind::TfrmFind(DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::Search, parent)
{
    setObjectName("frmFind");
    setWindowTitle(tr("Find"));

    auto* cptFindText = new QLabel(tr("Text to Find:"), this);
    cptFindText->setObjectName("cptFindText");
    findText_ = makeHistoryBox("FindText", this);
    cptFindText->setBuddy(findText_);

    auto* grid = new QGridLayout(this);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(cptFindText);
    textRow->addWidget(findText_, 1);
    grid->addLayout(textRow, 0, 0, 1, 2);
    controls_.build(this, grid, 1);

    auto* button1 = new QPushButton(tr("OK"), this);
    button1->setObjectName("Button1");
    button1->setDefault(true);
    auto* btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button1);
    buttons->addWidget(btnCancel);
    // Row 3, since the text row fills row 0 and the option controls are built from row 1.
    grid->addLayout(buttons, 3, 0, 1, 2);
    // A fixed dialog frame.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(button1, &QPushButton::clicked, this, &TfrmFind::button1Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TfrmFind::text() const { return fromQ(findText_->currentText()); }

void TfrmFind::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    findText_->setFocus();
    // Repeated at each showing, so that typing replaces the old or seeded text at once.
    findText_->lineEdit()->selectAll();
}

void TfrmFind::button1Click()
{
    // Only OK leads here, so a cancelled dialog leaves history_ as it was.
    updateHistory(findText_, history_);
    accept();
}

std::optional<FindRequest> TfrmFind::run(const std::string& word)
{
    putSelected(findText_, toQ(word));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Closing merely hides the dialog, so the widgets still hold what the user entered.
    return FindRequest{text(), choices()};
}

} // namespace vt
