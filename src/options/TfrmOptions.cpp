#include "options/TfrmOptions.h"

#include "app/HelpTopics.h"
#include "toolchain/KeywordList.h"
#include "toolchain/QtPathPage.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace vt {

struct TfrmOptions::Controls {
    QtPathPage* tsPath = nullptr;
    QWidget* tsComp = nullptr;

    QCheckBox* cbDelLog = nullptr;
    QCheckBox* cbHideWindow = nullptr;
    QRadioButton* rbNoFilter = nullptr;
    QRadioButton* rbFilter = nullptr;
    QLineEdit* eKeyword = nullptr;
    QToolButton* btnAddKeyWord = nullptr;
    QToolButton* btnDelKeyWord = nullptr;
    QToolButton* btnSetDefault = nullptr;
    QListWidget* lbKeyWords = nullptr;

    KeywordList keywords;
};

namespace {

// Enter and Esc count with Shift or the keypad, not with Ctrl, Alt or Meta.
bool plainKey(const QKeyEvent* event)
{
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

} // namespace

TfrmOptions::TfrmOptions(OptionsInput input, QWidget* parent)
    : QDialog(parent), c_(std::make_unique<Controls>()), input_(std::move(input)), snapshot_(input_.slotTable)
{
    setObjectName("frmOptions");
    setWindowTitle(tr("Settings"));
    setModal(true);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pcOptions");

    const auto showHelp = input_.showHelp;
    c_->tsPath = new QtPathPage(
        input_.slotTable, input_.browsers,
        [showHelp] {
            if (showHelp)
                showHelp(help_context::CompilerProperties);
        },
        pages_);
    c_->tsPath->setObjectName("tsPath");
    pages_->addTab(c_->tsPath, tr("Path"));

    c_->tsComp = new QWidget(pages_);
    c_->tsComp->setObjectName("tsComp");
    buildCompilationPage(c_->tsComp);
    pages_->addTab(c_->tsComp, tr("Compilation"));

    // Built by their own subjects; present here so the page order and help contexts hold.
    const std::array<std::pair<const char*, QString>, 4> later{{
        {"tsHgl", tr("Hgl")},
        {"tsTools", tr("Tools")},
        {"tsEditor", tr("Edit")},
        {"tsEnv", tr("Enviroment")},
    }};
    for (const auto& [name, caption] : later) {
        auto* page = new QWidget(pages_);
        page->setObjectName(name);
        pages_->addTab(page, caption);
    }

    auto* btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmOptions::btnCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    resize(sizeHint().expandedTo(QSize(520, 400)));

    pages_->setCurrentIndex(static_cast<int>(input_.page));
    watchKeys(this);
}

TfrmOptions::~TfrmOptions() = default;

void TfrmOptions::buildCompilationPage(QWidget* page)
{
    Controls& c = *c_;

    auto* gbAfter = new QGroupBox(tr("After Compiling"), page);
    gbAfter->setObjectName("gbAfterCompiling");
    c.cbDelLog = new QCheckBox(tr("Delete temp '.log' - file"), gbAfter);
    c.cbDelLog->setObjectName("cbDelLog");
    c.cbDelLog->setChecked(input_.deleteLogs);
    (new QVBoxLayout(gbAfter))->addWidget(c.cbDelLog);

    auto* gbSuccess = new QGroupBox(tr("Successfully compiled project"), page);
    gbSuccess->setObjectName("gbSuccess");
    c.cbHideWindow = new QCheckBox(tr("To Hide window of program after runing"), gbSuccess);
    c.cbHideWindow->setObjectName("cbHideWindow");
    c.cbHideWindow->setChecked(input_.hideWindow == 1);
    (new QVBoxLayout(gbSuccess))->addWidget(c.cbHideWindow);

    auto* gbMessages = new QGroupBox(tr("Compiler Messages"), page);
    gbMessages->setObjectName("gbMessages");
    c.rbNoFilter = new QRadioButton(tr("Not Filter Messages"), gbMessages);
    c.rbNoFilter->setObjectName("rbNoFilter");
    c.rbFilter = new QRadioButton(tr("To Filter"), gbMessages);
    c.rbFilter->setObjectName("rbFilter");
    (input_.filter ? c.rbFilter : c.rbNoFilter)->setChecked(true);

    c.eKeyword = new QLineEdit(gbMessages);
    c.eKeyword->setObjectName("eKeyword");
    auto* lblDelStrind = new QLabel(tr("Delete lines without this words:"), gbMessages);
    lblDelStrind->setObjectName("lblDelStrind");
    lblDelStrind->setBuddy(c.eKeyword);

    auto small = [gbMessages](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QToolButton(gbMessages);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    c.btnAddKeyWord = small("btnAddKeyWord", QStringLiteral("+"), tr("Add the word"));
    c.btnDelKeyWord = small("btnDelKeyWord", QStringLiteral("-"), tr("Remove the selected word"));
    c.btnSetDefault = small("btnSetDefault", QStringLiteral("*"), tr("The default words"));
    c.btnAddKeyWord->setEnabled(false);
    c.btnDelKeyWord->setEnabled(false);

    c.lbKeyWords = new QListWidget(gbMessages);
    c.lbKeyWords->setObjectName("lbKeyWords");
    c.lbKeyWords->setSelectionMode(QAbstractItemView::SingleSelection);
    c.keywords = KeywordList(input_.keywords);
    fillKeywords();

    connect(c.eKeyword, &QLineEdit::textChanged, this, &TfrmOptions::eKeywordChange);
    connect(c.btnAddKeyWord, &QToolButton::clicked, this, &TfrmOptions::btnAddKeyWordClick);
    connect(c.btnDelKeyWord, &QToolButton::clicked, this, &TfrmOptions::btnDelKeyWordClick);
    connect(c.btnSetDefault, &QToolButton::clicked, this, &TfrmOptions::btnSetDefaultClick);
    connect(c.lbKeyWords, &QListWidget::itemSelectionChanged, this, &TfrmOptions::lbKeyWordsClick);
    connect(c.lbKeyWords, &QListWidget::itemClicked, this, &TfrmOptions::lbKeyWordsClick);

    auto* keywordRow = new QHBoxLayout;
    keywordRow->addWidget(c.eKeyword, 1);
    keywordRow->addWidget(c.btnAddKeyWord);
    keywordRow->addWidget(c.btnDelKeyWord);
    keywordRow->addWidget(c.btnSetDefault);
    auto* messages = new QVBoxLayout(gbMessages);
    messages->addWidget(c.rbNoFilter);
    messages->addWidget(c.rbFilter);
    messages->addWidget(lblDelStrind);
    messages->addLayout(keywordRow);
    messages->addWidget(c.lbKeyWords, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gbAfter);
    layout->addWidget(gbSuccess);
    layout->addWidget(gbMessages, 1);
}

void TfrmOptions::fillKeywords()
{
    const QSignalBlocker block(c_->lbKeyWords);
    c_->lbKeyWords->clear();
    for (const std::string& keyword : c_->keywords.entries())
        c_->lbKeyWords->addItem(toQ(keyword));
    c_->lbKeyWords->setCurrentItem(nullptr);
}

void TfrmOptions::eKeywordChange()
{
    if (KeywordList::addAllowed(fromQ(c_->eKeyword->text()))) {
        c_->btnAddKeyWord->setEnabled(true);
    } else {
        c_->btnAddKeyWord->setEnabled(false);
        c_->btnDelKeyWord->setEnabled(false);
    }
}

void TfrmOptions::btnAddKeyWordClick()
{
    const std::string text = fromQ(c_->eKeyword->text());
    if (!c_->keywords.add(text))
        return;
    const auto& entries = c_->keywords.entries();
    const auto at = std::find(entries.begin(), entries.end(), text);
    c_->lbKeyWords->insertItem(int(at - entries.begin()), toQ(text));
    c_->eKeyword->clear();
    c_->btnAddKeyWord->setEnabled(false);
}

void TfrmOptions::btnDelKeyWordClick()
{
    c_->btnDelKeyWord->setEnabled(false);
    const QList<QListWidgetItem*> selected = c_->lbKeyWords->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = c_->lbKeyWords->row(selected.constFirst());
    c_->keywords.removeAt(row);
    const QSignalBlocker block(c_->lbKeyWords);
    delete c_->lbKeyWords->takeItem(row);
    c_->lbKeyWords->clearSelection();
    c_->lbKeyWords->setCurrentItem(nullptr);
}

void TfrmOptions::btnSetDefaultClick()
{
    c_->keywords.setDefaults();
    fillKeywords();
}

void TfrmOptions::lbKeyWordsClick() { c_->btnDelKeyWord->setEnabled(!c_->lbKeyWords->selectedItems().isEmpty()); }

void TfrmOptions::btnOKClick()
{
    result_.keywords = c_->keywords.entries();
    result_.filter = c_->rbFilter->isChecked();
    result_.deleteLogs = c_->cbDelLog->isChecked();
    result_.hideWindow = c_->cbHideWindow->isChecked() ? 1 : 0;
    accept();
}

void TfrmOptions::btnCancelClick() { reject(); }

void TfrmOptions::reject()
{
    // Esc, "Cancel" and the close box all end here: the Path page's edits are undone.
    input_.slotTable = snapshot_;
    QDialog::reject();
}

void TfrmOptions::watchKeys(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watchKeys(child);
}

bool TfrmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // Controls placed later (pages filled on demand) are watched as well.
        watchKeys(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::KeyPress) {
        // Only this window's own controls: "Compiler Properties", menus and pop-ups opened
        // from here keep their keys.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (plainKey(key)) {
                switch (key->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    btnOKClick();
                    return true;
                case Qt::Key_Escape:
                    btnCancelClick();
                    return true;
                case Qt::Key_F1:
                    if (input_.showHelp)
                        input_.showHelp(help_context::OptionsFirstPage + pages_->currentIndex());
                    return true;
                default:
                    break;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vt
