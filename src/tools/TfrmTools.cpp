/*
 * Edits the three texts of one tool in line edits and writes them to the shared table only when OK
 * is pressed. The constructor fills the fields from the table in Replace mode, fields() collects
 * them again, and btnOKClick() hands them to ApplyToolFields, whose answer decides between accept
 * and reject. The caller can therefore take an accepted dialog as a changed table. Browsing only
 * alters the text of the program field.
 */
#include "tools/TfrmTools.h"

#include "app/HelpTopics.h"
#include "platform/qt/QtText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

namespace {

// Opens in the folder of the current program when that folder exists: "/usr/bin/vi" starts in
// "/usr/bin". Otherwise the folder is left empty and Qt picks the starting place. A cancelled
// dialog returns an empty name, which becomes nullopt.
std::optional<std::string> pickFile(QWidget* owner, const std::string& current)
{
    const QFileInfo start(toQ(current));
    const QString folder = !current.empty() && start.absoluteDir().exists() ? start.absolutePath() : QString();
    const QString picked = QFileDialog::getOpenFileName(owner, QString(), folder);
    if (picked.isEmpty())
        return std::nullopt;
    return fromQ(picked);
}

} // namespace

TfrmTools::TfrmTools(ToolTable& table, ToolEdit mode, int position, ToolBrowser browse, DialogServices services,
                     QWidget* parent)
    : TfrmDialog(std::move(services), help_context::ToolsPage, parent), table_(table), mode_(mode),
      position_(position), browse_(std::move(browse))
{
    setObjectName("frmTools");
    setWindowTitle(tr("Tools Properties"));

    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    auto label = [this](const char* name, const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        l->setBuddy(buddy);
        return l;
    };
    eTitle_ = field("eTitle");
    ePath_ = field("ePath");
    // Qt's default tab order follows creation, so making the button here puts it between the
    // program and parameter fields.
    auto* btnBrowse = new QPushButton(tr("Browse..."), this);
    btnBrowse->setObjectName("btnBrowse");
    btnBrowse->setAutoDefault(false);  // Enter stays OK while the button has the focus
    eParam_ = field("eParam");

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(label("lblTitle", tr("Title:"), eTitle_), 0, 0);
    grid->addWidget(eTitle_, 0, 1, 1, 2);
    grid->addWidget(label("lblPath", tr("Program:"), ePath_), 1, 0);
    grid->addWidget(ePath_, 1, 1);
    grid->addWidget(btnBrowse, 1, 2);
    grid->addWidget(label("lblParam", tr("Parameters:"), eParam_), 2, 0);
    grid->addWidget(eParam_, 2, 1, 1, 2);

    auto* btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmTools::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmTools::btnBrowseClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    // The height comes from the size hint, so this has to follow the building of the layouts.
    resize(480, sizeHint().height());

    // An Append arrives with position -1 and leaves the fields empty. The range check also keeps a
    // Replace with a stale position from reading a record that is not a tool.
    if (mode_ == ToolEdit::Replace && table_.valid(position_)) {
        const TTools& tool = table_.at(position_);
        eTitle_->setText(toQ(tool.T_Name));
        ePath_->setText(toQ(tool.T_Path));
        eParam_->setText(toQ(tool.T_Param));
    }
}

// The order must match the members of TTools: name, path, parameters. Nothing is trimmed or
// checked here.
TTools TfrmTools::fields() const { return {fromQ(eTitle_->text()), fromQ(ePath_->text()), fromQ(eParam_->text())}; }

void TfrmTools::btnOKClick()
{
    // The page offers "Add..." only while a position is free; should the table be full
    // all the same, the dialog closes as Cancel would, and the caller sees nothing changed.
    if (ApplyToolFields(table_, mode_, position_, fields()))
        accept();
    else
        reject();
}

void TfrmTools::btnBrowseClick()
{
    const std::string current = fromQ(ePath_->text());
    const std::optional<std::string> picked = browse_ ? browse_(current) : pickFile(this, current);
    if (!picked)
        return;
    const QFileInfo file(toQ(*picked));
    // A pick that does not exist leaves the field as it was. The absolute path holds a "/", so
    // ToolArguments takes it whole while the file exists, and blanks in it need no quotes.
    if (file.exists())
        ePath_->setText(file.absoluteFilePath());
}

} // namespace vt
