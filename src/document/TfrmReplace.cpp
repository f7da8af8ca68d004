/*
 * Asks for a search text and its replacement and returns them as one ReplaceRequest. Both
 * confirming buttons go through closeWith, which saves the two histories and ends exec() with a
 * result code telling them apart; Cancel goes to reject and skips both steps. run() decides from
 * that code whether there is a request and reads the widgets only if so.
 */
#include "document/TfrmReplace.h"

#include "ui/HelpTopics.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vt {

TfrmReplace::TfrmReplace(DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::Search, parent)
{
    setObjectName("frmReplace");
    setWindowTitle(tr("Replace"));

    auto* cptTextToFind = new QLabel(tr("Text to Find:"), this);
    cptTextToFind->setObjectName("cptTextToFind");
    findText_ = makeHistoryBox("FindText", this);
    cptTextToFind->setBuddy(findText_);
    auto* cptTextToReplace = new QLabel(tr("Replace With:"), this);
    cptTextToReplace->setObjectName("cptTextToReplace");
    replaceText_ = makeHistoryBox("ReplaceText", this);
    cptTextToReplace->setBuddy(replaceText_);

    auto* grid = new QGridLayout(this);
    auto* texts = new QGridLayout;
    texts->addWidget(cptTextToFind, 0, 0);
    texts->addWidget(findText_, 0, 1);
    texts->addWidget(cptTextToReplace, 1, 0);
    texts->addWidget(replaceText_, 1, 1);
    texts->setColumnStretch(1, 1);
    grid->addLayout(texts, 0, 0, 1, 2);
    controls_.build(this, grid, 1);

    // Has to follow controls_.build, since the box becomes a child of controls_.options and joins
    // the layout found there.
    prompt_ = new QCheckBox(tr("Prompt on Replace"), controls_.options);
    prompt_->setObjectName("Prompt");
    // Set only at construction, so a later run() starts with whatever the user last left here.
    prompt_->setChecked(true);
    controls_.options->layout()->addWidget(prompt_);

    auto* btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    auto* btnReplaceAll = new QPushButton(tr("Replace All"), this);
    btnReplaceAll->setObjectName("btnReplaceAll");
    auto* btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnReplaceAll);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, [this] { closeWith(ReplaceResult::Replace); });
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { closeWith(ReplaceResult::ReplaceAll); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmReplace::prompt() const { return prompt_->isChecked(); }
std::string TfrmReplace::text() const { return fromQ(findText_->currentText()); }
std::string TfrmReplace::replacement() const { return fromQ(replaceText_->currentText()); }

void TfrmReplace::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    findText_->setFocus();
    // Covers the whole search text at each showing; the replacement box is left alone.
    findText_->lineEdit()->selectAll();
}

// Takes the place of accept(), which could report only one kind of success. The histories are
// updated first, while both boxes hold the confirmed texts.
void TfrmReplace::closeWith(ReplaceResult result)
{
    updateHistory(findText_, findHistory_);
    updateHistory(replaceText_, replaceHistory_);
    done(int(result));
}

std::optional<ReplaceRequest> TfrmReplace::run(const std::string& word)
{
    putSelected(findText_, toQ(word));
    const int result = exec();
    // Tests for the two confirming codes by name, since a plain comparison with Accepted would
    // drop Replace All. For example, Replace All ends exec() with 10 and yields a request, while
    // Esc gives 0 and yields nothing.
    if (result != int(ReplaceResult::Replace) && result != int(ReplaceResult::ReplaceAll))
        return std::nullopt;
    // The cast back to ReplaceResult is sound because the test above let through just its two
    // named values.
    return ReplaceRequest{text(), replacement(), choices(), prompt(), ReplaceResult(result)};
}

} // namespace vt
