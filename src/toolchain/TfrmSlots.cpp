#include "toolchain/TfrmSlots.h"

#include "outline/Dialect.h"
#include "ui/HelpTopics.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtPlainText.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <vector>

namespace vt {

namespace {

// Positions of the fields in the record (TSlots::kFields).
enum Field { Name = 0, Asm = 1, Link = 2, Debug = 3, ParamAsm = 4, ParamLink = 5, ParamDebug = 6, WorkDir = 7,
                          OutAsm = 8, OutLink = 9, ListingFile = 10, Outline = 11 };

// What stands right of a field.
enum class Beside { Nothing, ProgramPicker, FolderPicker, MacroMenu };

// One row of the dialog: the caption, the field, and the button beside it.
struct Row {
    const char* label;
    QString caption;
    const char* field;
    Field index;
    Beside beside;
    const char* button;
};

} // namespace

TfrmSlots::TfrmSlots(SlotTable& table, EditMode mode, int position, Prompter& prompter, DialogServices services,
                     QWidget* parent)
    : TfrmProperties(table, mode, position, prompter, std::move(services), help_context::CompilerProperties, parent)
{
    setObjectName("frmSlots");
    setWindowTitle(tr("Compiler Properties"));
    setWindowFlags(windowFlags() | Qt::Tool);

    auto label = [&](const char* name, const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        l->setBuddy(buddy);
        labels_ << l;
        return l;
    };
    auto row = [](QGridLayout* grid, QLabel* caption, QWidget* field, QWidget* button = nullptr) {
        const int r = grid->rowCount();
        grid->addWidget(caption, r, 0);
        grid->addWidget(field, r, 1, 1, button ? 1 : 2);
        if (button)
            grid->addWidget(button, r, 2);
    };
    auto group = [this](const char* name) {
        auto* box = new QGroupBox(this);
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        grid->setColumnStretch(1, 1);
        return std::pair{box, grid};
    };

    // Widgets are made in the order the Tab key should visit them; placing them in the group
    // boxes moves them in the focus chain, so the order is set again at the end.
    std::vector<QWidget*> order;
    auto rows = [&](QGridLayout* grid, std::initializer_list<Row> list) {
        for (const Row& r : list) {
            QLineEdit* field = addField(r.field, r.index);
            QToolButton* button = nullptr;
            switch (r.beside) {
            case Beside::Nothing: break;
            case Beside::ProgramPicker: button = addBrowseButton(r.button, [this, field] { browseProgram(*field); }); break;
            case Beside::FolderPicker: button = addBrowseButton(r.button, [this, field] { browseFolder(*field); }); break;
            case Beside::MacroMenu: button = addMacroButton(r.button, field); break;
            }
            order.push_back(field);
            if (button)
                order.push_back(button);
            row(grid, label(r.label, r.caption, field), field, button);
        }
    };
    auto grid = [] {
        auto* g = new QGridLayout;
        g->setColumnStretch(1, 1);
        return g;
    };

    QGridLayout* title = grid();
    rows(title, {{"lblName", tr("Title:"), "eName", Name, Beside::Nothing, nullptr}});
    auto [gbAsm, asmGrid] = group("gbAsm");
    rows(asmGrid, {{"lblAsm", tr("Assembler:"), "eAsm", Asm, Beside::ProgramPicker, "btnAsm"},
                   {"lblPAsm", tr("Parametres:"), "pAsm", ParamAsm, Beside::MacroMenu, "btnMacroAsm"},
                   {"lblFFileAsm", tr("Output File:"), "eFFileAsm", OutAsm, Beside::Nothing, nullptr},
                   {"lblFListing", tr("Listing file:"), "eFListing", ListingFile, Beside::Nothing, nullptr}});
    // How the object tree reads the source: as the assembler's name says, or as chosen.
    const auto dialect = [](Dialect d) { return std::string(DialectName(d)); };
    QComboBox* outline = addChoiceField("cbOutline", Outline,
                                        {{tr("automatic"), ""},
                                         {tr("Classic"), dialect(Dialect::Classic)},
                                         {QStringLiteral("NASM"), dialect(Dialect::Nasm)},
                                         {QStringLiteral("GNU as"), dialect(Dialect::Gas)},
                                         {QStringLiteral("FASM"), dialect(Dialect::Fasm)}});
    order.push_back(outline);
    row(asmGrid, label("lblOutline", tr("Outline:"), outline), outline);
    auto [gbLink, linkGrid] = group("gbLink");
    rows(linkGrid, {{"lblLink", tr("Linker:"), "eLink", Link, Beside::ProgramPicker, "btnLink"},
                    {"lblPLink", tr("Parametres:"), "pLink", ParamLink, Beside::MacroMenu, "btnMacroLink"},
                    {"lblFFileLink", tr("Output File:"), "eFFileLink", OutLink, Beside::Nothing, nullptr}});
    auto [gbDebug, debugGrid] = group("gbDebug");
    rows(debugGrid, {{"lblDebuger", tr("Debuger:"), "eDebuger", Debug, Beside::ProgramPicker, "btnDebuger"},
                     {"lblPDebuger", tr("Parametres:"), "pDebuger", ParamDebug, Beside::MacroMenu, "btnMacroDebug"}});
    QGridLayout* work = grid();
    rows(work, {{"lblPath", tr("Work Path:"), "ePath", WorkDir, Beside::FolderPicker, "btnPath"}});

    const Buttons buttons = addOkCancel();

    pmMacros_ = new QMenu(this);
    pmMacros_->setObjectName("pmMacros");
    const std::array<std::tuple<const char*, QString, QString>, 3> macros{{
        {"mpSN", tr("<SN> - Source Name"), QStringLiteral("<SN>")},
        {"mpSP", tr("<SP> - Source Path"), QStringLiteral("<SP>")},
        {"mpAP", tr("<AP> - Veltrano Work Path "), QStringLiteral("<AP>")},
    }};
    for (const auto& [name, caption, token] : macros) {
        QAction* entry = pmMacros_->addAction(caption);
        entry->setObjectName(name);
        connect(entry, &QAction::triggered, this, [this, token = token] { appendMacro(token); });
    }

    order.push_back(buttons.ok);
    order.push_back(buttons.cancel);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(gbAsm);
    layout->addWidget(gbLink);
    layout->addWidget(gbDebug);
    layout->addLayout(work);
    layout->addStretch();
    layout->addLayout(buttons.row);
    resize(600, sizeHint().height());  // room for a whole command line of parameters

    showRecord();
}

void TfrmSlots::captionsApplied()
{
    // The fields line up down the whole window, in and out of the groups, whatever the
    // captions' language: every caption as wide as the widest, then each widened by what its
    // field still stands left of the rightmost field.
    int widest = 0;
    for (QLabel* l : labels_)
        widest = std::max(widest, l->sizeHint().width());
    for (QLabel* l : labels_)
        l->setMinimumWidth(widest);
    // The groups' own layouts as well: a group that keeps its size is not laid out again.
    layout()->activate();
    for (QLabel* l : labels_)
        l->parentWidget()->layout()->activate();
    const auto fieldLeft = [this](const QLabel* l) { return l->buddy()->mapTo(this, QPoint(0, 0)).x(); };
    int right = 0;
    for (const QLabel* l : labels_)
        right = std::max(right, fieldLeft(l));
    for (QLabel* l : labels_)
        l->setMinimumWidth(widest + right - fieldLeft(l));
    layout()->activate();
}

QToolButton* TfrmSlots::addBrowseButton(const char* name, std::function<void()> click)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::StrongFocus);
    // The callback is moved into the connection, which keeps it for as long as the button and the
    // dialog exist.
    connect(button, &QToolButton::clicked, this, std::move(click));
    return button;
}

QToolButton* TfrmSlots::addMacroButton(const char* name, QLineEdit* target)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setArrowType(Qt::DownArrow);
    SetPlainToolTip(*button, tr("Insert a macro"));
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QToolButton::clicked, this, [this, target] {
        // The menu remembers which field opened it; the entry is chosen later.
        macroTarget_ = target;
        pmMacros_->popup(QCursor::pos());
    });
    return button;
}

void TfrmSlots::appendMacro(const QString& token)
{
    // Stays null until a macro button has been clicked, so an entry triggered before that does
    // nothing.
    if (!macroTarget_)
        return;
    // Insert rather than set the text, so the user can still undo it.
    macroTarget_->end(false);
    // insert() would replace selected text, but the move to the end has already dropped the
    // selection. No space is added: "-m 100" with <SN> becomes "-m 100<SN>".
    macroTarget_->insert(token);
}

} // namespace vt
