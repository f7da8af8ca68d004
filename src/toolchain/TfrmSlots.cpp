#include "toolchain/TfrmSlots.h"

#include "app/HelpTopics.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtPlainText.h"

#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace vt {

namespace {

// Positions of the fields in the record (TSlots::field).
enum Field { Name = 0, Asm = 1, Link = 2, Debug = 3, ParamAsm = 4, ParamLink = 5, ParamDebug = 6, WorkDir = 7,
             OutAsm = 8, OutLink = 9 };

// Shows folders and the files that may be run; on this system programs carry no ".exe".
class ProgramsOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || (info.isFile() && info.isExecutable());
    }
};

std::optional<std::string> pickProgram(QWidget* owner, const std::string& current, const MessageTexts& texts)
{
    QFileDialog dialog(owner);
    // Filtering by the executable bit needs a proxy model, which only Qt's own dialog takes.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(toQ(texts.programsFilter));
    dialog.setProxyModel(new ProgramsOnly(&dialog));
    const QFileInfo start(toQ(current));
    if (!current.empty() && start.absoluteDir().exists()) {
        dialog.setDirectory(start.absoluteDir());
        if (start.isFile())
            dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    if (!chosen.isFile())
        return std::nullopt;
    return fromQ(chosen.absoluteFilePath());
}

std::optional<std::string> pickFolder(QWidget* owner, const std::string& current, const MessageTexts& texts)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, toQ(texts.chooseFolder), toQ(current));
    if (folder.isEmpty())
        return std::nullopt;
    return fromQ(folder);
}

} // namespace

TfrmSlots::TfrmSlots(SlotTable& table, SlotEdit mode, int position, SchemeBrowsers browsers,
                     DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::CompilerProperties, parent), table_(table), mode_(mode),
      position_(position), browsers_(std::move(browsers))
{
    setObjectName("frmSlots");
    setWindowTitle(tr("Compiler Properties"));
    setWindowFlags(windowFlags() | Qt::Tool);

    // Widgets are made in the order the Tab key should visit them.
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

    QLineEdit* eName = addField("eName");
    fields_[Name] = eName;
    auto* title = new QGridLayout;
    title->setColumnStretch(1, 1);
    row(title, label("lblName", tr("Title:"), eName), eName);

    auto [gbAsm, asmGrid] = group("gbAsm");
    fields_[Asm] = addField("eAsm");
    QToolButton* btnAsm = addBrowseButton("btnAsm", [this] { browseProgram(fields_[Asm]); });
    fields_[ParamAsm] = addField("pAsm");
    QToolButton* btnMacroAsm = addMacroButton("btnMacroAsm", fields_[ParamAsm]);
    fields_[OutAsm] = addField("eFFileAsm");
    row(asmGrid, label("lblAsm", tr("Assembler:"), fields_[Asm]), fields_[Asm], btnAsm);
    row(asmGrid, label("lblPAsm", tr("Parametres:"), fields_[ParamAsm]), fields_[ParamAsm], btnMacroAsm);
    row(asmGrid, label("lblFFileAsm", tr("Output File:"), fields_[OutAsm]), fields_[OutAsm]);

    auto [gbLink, linkGrid] = group("gbLink");
    fields_[Link] = addField("eLink");
    QToolButton* btnLink = addBrowseButton("btnLink", [this] { browseProgram(fields_[Link]); });
    fields_[ParamLink] = addField("pLink");
    QToolButton* btnMacroLink = addMacroButton("btnMacroLink", fields_[ParamLink]);
    fields_[OutLink] = addField("eFFileLink");
    row(linkGrid, label("lblLink", tr("Linker:"), fields_[Link]), fields_[Link], btnLink);
    row(linkGrid, label("lblPLink", tr("Parametres:"), fields_[ParamLink]), fields_[ParamLink], btnMacroLink);
    row(linkGrid, label("lblFFileLink", tr("Output File:"), fields_[OutLink]), fields_[OutLink]);

    auto [gbDebug, debugGrid] = group("gbDebug");
    fields_[Debug] = addField("eDebuger");
    QToolButton* btnDebuger = addBrowseButton("btnDebuger", [this] { browseProgram(fields_[Debug]); });
    fields_[ParamDebug] = addField("pDebuger");
    QToolButton* btnMacroDebug = addMacroButton("btnMacroDebug", fields_[ParamDebug]);
    row(debugGrid, label("lblDebuger", tr("Debuger:"), fields_[Debug]), fields_[Debug], btnDebuger);
    row(debugGrid, label("lblPDebuger", tr("Parametres:"), fields_[ParamDebug]), fields_[ParamDebug], btnMacroDebug);

    fields_[WorkDir] = addField("ePath");
    QToolButton* btnPath = addBrowseButton("btnPath", [this] { browseFolder(); });
    auto* work = new QGridLayout;
    work->setColumnStretch(1, 1);
    row(work, label("lblPath", tr("Work Path:"), fields_[WorkDir]), fields_[WorkDir], btnPath);

    auto* btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &TfrmSlots::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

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

    // Placing widgets in the group boxes moves them in the focus chain: set the Tab order here.
    QWidget* order[] = {eName, fields_[Asm], btnAsm, fields_[ParamAsm], btnMacroAsm, fields_[OutAsm], fields_[Link],
                        btnLink, fields_[ParamLink], btnMacroLink, fields_[OutLink], fields_[Debug], btnDebuger,
                        fields_[ParamDebug], btnMacroDebug, fields_[WorkDir], btnPath, btnOK, btnCancel};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(gbAsm);
    layout->addWidget(gbLink);
    layout->addWidget(gbDebug);
    layout->addLayout(work);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(600, sizeHint().height());  // room for a whole command line of parameters

    if (mode_ == SlotEdit::Replace && table_.valid(position_)) {
        const TSlots& scheme = table_.at(position_);
        for (int f = 0; f < TSlots::kFieldCount; ++f)
            fields_[std::size_t(f)]->setText(toQ(scheme.field(f)));
    }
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

QLineEdit* TfrmSlots::addField(const char* name)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    return field;
}

QToolButton* TfrmSlots::addBrowseButton(const char* name, std::function<void()> click)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::StrongFocus);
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

TSlots TfrmSlots::fields() const
{
    TSlots scheme;
    for (int f = 0; f < TSlots::kFieldCount; ++f)
        scheme.field(f) = fromQ(fields_[std::size_t(f)]->text());
    return scheme;
}

void TfrmSlots::btnOKClick()
{
    if (mode_ == SlotEdit::Replace)
        table_.replace(position_, fields());
    else
        table_.append(fields());  // the Path page offers "Add..." only while a slot is free
    accept();
}

void TfrmSlots::browseProgram(QLineEdit* field)
{
    const std::string current = fromQ(field->text());
    const std::optional<std::string> picked = browsers_.program ? browsers_.program(current) : pickProgram(this, current, services().messages());
    if (picked)
        field->setText(toQ(*picked));
}

void TfrmSlots::browseFolder()
{
    QLineEdit* field = fields_[WorkDir];
    const std::string current = fromQ(field->text());
    const std::optional<std::string> picked = browsers_.folder ? browsers_.folder(current) : pickFolder(this, current, services().messages());
    if (picked)
        field->setText(toQ(*picked));
}

void TfrmSlots::appendMacro(const QString& token)
{
    if (!macroTarget_)
        return;
    // Insert rather than set the text, so the user can still undo it.
    macroTarget_->end(false);
    macroTarget_->insert(token);
}

} // namespace vt
