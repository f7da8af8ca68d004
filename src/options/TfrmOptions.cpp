#include "options/TfrmOptions.h"

#include "ui/HelpTopics.h"
#include "options/QtHglPage.h"
#include "options/QtEditPage.h"
#include "shell/QtEnvironmentPage.h"
#include "toolchain/QtCompilationPage.h"
#include "toolchain/QtPathPage.h"
#include "tools/QtToolsPage.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vt {

namespace {

// Enter and Esc count with Shift or the keypad, not with Ctrl, Alt or Meta.
bool plainKey(const QKeyEvent* event)
{
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

// A page whose subsystem does not build it yet: present so the page order and help contexts hold.
class BlankPage : public QWidget, public OptionsPage {
public:
    BlankPage(const char* name, QString caption, QWidget* parent) : QWidget(parent), caption_(std::move(caption))
    {
        setObjectName(name);
    }
    QWidget& widget() override { return *this; }
    QString caption() const override { return caption_; }
    void load(const OptionsInput&) override {}
    void apply(OptionsChoices&) const override {}

private:
    QString caption_;
};

} // namespace

TfrmOptions::TfrmOptions(OptionsInput input, QWidget* parent)
    : TfrmDialog(input.services, help_context::OptionsFirstPage, parent), input_(std::move(input))
{
    setObjectName("frmOptions");
    setWindowTitle(tr("Settings"));
    setModal(true);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pcOptions");

    // In the order of OptionsPage::Position.
    auto* path = new QtPathPage(pages_);
    auto* compilation = new QtCompilationPage(pages_);
    addPage(path);
    addPage(compilation);
    // A preset imported on the Path page brings the keywords its tools' messages need.
    connect(path, &QtPathPage::keywordsImported, compilation, &QtCompilationPage::addKeywords);
    addPage(new QtHglPage(pages_));
    if (input_.tools)
        addPage(new QtToolsPage(*input_.tools, input_.prompter, input_.services, pages_));
    else
        addPage(new BlankPage("tsTools", tr("Tools"), pages_));
    addPage(new QtEditPage(pages_));
    addPage(new QtEnvironmentPage(pages_));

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

void TfrmOptions::addPage(OptionsPage* page)
{
    pages_->addTab(&page->widget(), page->caption());
    pageList_.push_back(page);
    page->load(input_);
}

std::optional<int> TfrmOptions::helpContext() const { return help_context::OptionsFirstPage + pages_->currentIndex(); }

void TfrmOptions::btnOKClick()
{
    // A number typed into a box counts also when Enter, not leaving the box, ends the typing.
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        box->interpretText();
    for (const OptionsPage* page : pageList_)
        page->apply(choices_);
    accept();
}

void TfrmOptions::btnCancelClick() { reject(); }

void TfrmOptions::reject()
{
    // Esc, "Cancel" and the close box all end here: the pages' in-place edits are undone.
    for (OptionsPage* page : pageList_)
        page->cancel();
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
                default:
                    break;
                }
            }
        }
    }
    return TfrmDialog::eventFilter(watched, event);
}

} // namespace vt
