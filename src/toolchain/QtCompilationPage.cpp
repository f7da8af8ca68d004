/*
 * Lets the user edit the compile options and hands them back. load() copies the input into the
 * controls and into keywords_, the user's clicks change only these, and apply() writes them out,
 * so nothing leaves the page before apply() is called. Each row of the list widget shows the entry
 * of keywords_ with the same index, and every handler that changes one must change the other in
 * step, since removal goes by row number alone.
 */
#include "toolchain/QtCompilationPage.h"

#include "platform/qt/QtText.h"
#include "platform/qt/QtPlainText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vt {

// Every control gets a parent here, directly or through its group box, so Qt deletes them with the
// page and the member pointers own nothing.
QtCompilationPage::QtCompilationPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("tsComp");

    auto* gbAfter = new QGroupBox(tr("After Compiling"), this);
    gbAfter->setObjectName("gbAfterCompiling");
    cbDelLog_ = new QCheckBox(tr("Delete temp '.log' - file"), gbAfter);
    cbDelLog_->setObjectName("cbDelLog");
    (new QVBoxLayout(gbAfter))->addWidget(cbDelLog_);

    auto* gbSuccess = new QGroupBox(tr("Successfully compiled project"), this);
    gbSuccess->setObjectName("gbSuccess");
    cbHideWindow_ = new QCheckBox(tr("To Hide window of program after runing"), gbSuccess);
    cbHideWindow_->setObjectName("cbHideWindow");
    (new QVBoxLayout(gbSuccess))->addWidget(cbHideWindow_);

    auto* gbMessages = new QGroupBox(tr("Compiler Messages"), this);
    gbMessages->setObjectName("gbMessages");
    rbNoFilter_ = new QRadioButton(tr("Not Filter Messages"), gbMessages);
    rbNoFilter_->setObjectName("rbNoFilter");
    rbFilter_ = new QRadioButton(tr("To Filter"), gbMessages);
    rbFilter_->setObjectName("rbFilter");

    eKeyword_ = new QLineEdit(gbMessages);
    eKeyword_->setObjectName("eKeyword");
    auto* lblDelStrind = new QLabel(tr("Delete lines without this words:"), gbMessages);
    lblDelStrind->setObjectName("lblDelStrind");
    lblDelStrind->setBuddy(eKeyword_);

    auto small = [gbMessages](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QToolButton(gbMessages);
        b->setObjectName(name);
        b->setText(caption);
        SetPlainToolTip(*b, tip);
        // A tool button takes the focus only by Tab unless told otherwise; this policy adds the
        // mouse click.
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    btnAddKeyWord_ = small("btnAddKeyWord", QStringLiteral("+"), tr("Add the word"));
    btnDelKeyWord_ = small("btnDelKeyWord", QStringLiteral("-"), tr("Remove the selected word"));
    btnSetDefault_ = small("btnSetDefault", QStringLiteral("*"), tr("The default words"));
    // Nothing is typed or selected yet; eKeywordChange() and lbKeyWordsClick() enable the buttons
    // later.
    btnAddKeyWord_->setEnabled(false);
    btnDelKeyWord_->setEnabled(false);

    lbKeyWords_ = new QListWidget(gbMessages);
    lbKeyWords_->setObjectName("lbKeyWords");
    lbKeyWords_->setSelectionMode(QAbstractItemView::SingleSelection);

    connect(eKeyword_, &QLineEdit::textChanged, this, &QtCompilationPage::eKeywordChange);
    connect(btnAddKeyWord_, &QToolButton::clicked, this, &QtCompilationPage::btnAddKeyWordClick);
    connect(btnDelKeyWord_, &QToolButton::clicked, this, &QtCompilationPage::btnDelKeyWordClick);
    connect(btnSetDefault_, &QToolButton::clicked, this, &QtCompilationPage::btnSetDefaultClick);
    connect(lbKeyWords_, &QListWidget::itemSelectionChanged, this, &QtCompilationPage::lbKeyWordsClick);
    // A click on the row already selected changes no selection, but the remove button may have
    // been disabled by eKeywordChange() since. This second connection enables it again.
    connect(lbKeyWords_, &QListWidget::itemClicked, this, &QtCompilationPage::lbKeyWordsClick);

    auto* keywordRow = new QHBoxLayout;
    keywordRow->addWidget(eKeyword_, 1);
    keywordRow->addWidget(btnAddKeyWord_);
    keywordRow->addWidget(btnDelKeyWord_);
    keywordRow->addWidget(btnSetDefault_);
    auto* messages = new QVBoxLayout(gbMessages);
    messages->addWidget(rbNoFilter_);
    messages->addWidget(rbFilter_);
    messages->addWidget(lblDelStrind);
    messages->addLayout(keywordRow);
    messages->addWidget(lbKeyWords_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbAfter);
    layout->addWidget(gbSuccess);
    layout->addWidget(gbMessages, 1);
}

void QtCompilationPage::load(const OptionsInput& input)
{
    cbDelLog_->setChecked(input.deleteLogs);
    // Only 1 checks the box, and apply() writes 1 or 0, so an input of 2 would come back as 0.
    cbHideWindow_->setChecked(input.hideWindow == 1);
    (input.filter ? rbFilter_ : rbNoFilter_)->setChecked(true);
    // Replaces the whole list, so words added or removed since the last load are dropped.
    keywords_ = KeywordList(input.keywords);
    fillKeywords();
}

void QtCompilationPage::apply(OptionsChoices& choices) const
{
    choices.compilation.keywords = keywords_.entries();
    // The two radio buttons share a parent and so exclude each other: reading one tells the state
    // of both.
    choices.compilation.filter = rbFilter_->isChecked();
    choices.compilation.deleteLogs = cbDelLog_->isChecked();
    choices.compilation.hideWindow = cbHideWindow_->isChecked() ? 1 : 0;
}

void QtCompilationPage::fillKeywords()
{
    // The refill would otherwise run lbKeyWordsClick() through the selection signal. The remove
    // button therefore keeps its state here.
    const QSignalBlocker block(lbKeyWords_);
    lbKeyWords_->clear();
    for (const std::string& keyword : keywords_.entries())
        lbKeyWords_->addItem(toQ(keyword));
    lbKeyWords_->setCurrentItem(nullptr);
}

void QtCompilationPage::addKeywords(const std::vector<std::string>& keywords)
{
    bool added = false;
    // add() must stand before the || below: the other way round, the first word added would keep
    // all later ones from being tried.
    for (const std::string& keyword : keywords)
        added = keywords_.add(keyword) || added;
    if (added)
        fillKeywords();
}

void QtCompilationPage::eKeywordChange()
{
    // A text that may be added leaves the remove button as it is; one that may not disables both
    // buttons.
    if (KeywordList::addAllowed(fromQ(eKeyword_->text()))) {
        btnAddKeyWord_->setEnabled(true);
    } else {
        btnAddKeyWord_->setEnabled(false);
        btnDelKeyWord_->setEnabled(false);
    }
}

void QtCompilationPage::btnAddKeyWordClick()
{
    const std::string text = fromQ(eKeyword_->text());
    // A refused word stays in the field and the list is left alone.
    if (!keywords_.add(text))
        return;
    const auto& entries = keywords_.entries();
    // add() tells only whether it took the word, so its index is searched for. A word found at
    // index 2 is inserted as row 2, which keeps rows and entries in step.
    const auto at = std::find(entries.begin(), entries.end(), text);
    lbKeyWords_->insertItem(int(at - entries.begin()), toQ(text));
    eKeyword_->clear();
    // clear() has already run eKeywordChange() through textChanged; this line settles the button's
    // state whatever that decided.
    btnAddKeyWord_->setEnabled(false);
}

void QtCompilationPage::btnDelKeyWordClick()
{
    btnDelKeyWord_->setEnabled(false);
    const QList<QListWidgetItem*> selected = lbKeyWords_->selectedItems();
    if (selected.isEmpty())
        return;
    // The row number has to be read before takeItem(), and the same number serves both the entry
    // and the item.
    const int row = lbKeyWords_->row(selected.constFirst());
    keywords_.removeAt(row);
    // Taking out the current row makes Qt move on to a neighbour, whose signal would enable the
    // remove button again. The selection is emptied below for the same reason.
    const QSignalBlocker block(lbKeyWords_);
    // takeItem() gives up the list's ownership, so the item must be deleted here.
    delete lbKeyWords_->takeItem(row);
    lbKeyWords_->clearSelection();
    lbKeyWords_->setCurrentItem(nullptr);
}

void QtCompilationPage::btnSetDefaultClick()
{
    keywords_.setDefaults();
    fillKeywords();
}

void QtCompilationPage::lbKeyWordsClick() { btnDelKeyWord_->setEnabled(!lbKeyWords_->selectedItems().isEmpty()); }

} // namespace vt
