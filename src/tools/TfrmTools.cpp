/*
 * Builds the form for one tool's three texts on top of TfrmProperties, which receives the table,
 * mode and position. The constructor creates the fields, lays them out and calls showRecord()
 * last, when there are fields to fill. Browsing later changes the program field only.
 */
#include "tools/TfrmTools.h"

#include "ui/HelpTopics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

TfrmTools::TfrmTools(ToolTable& table, EditMode mode, int position, Prompter& prompter, DialogServices services,
                     QWidget* parent)
    : TfrmProperties(table, mode, position, prompter, std::move(services), help_context::ToolsPage, parent)
{
    setObjectName("frmTools");
    setWindowTitle(tr("Tools Properties"));

    auto label = [this](const char* name, const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        l->setBuddy(buddy);
        return l;
    };
    // The numbers are positions in TTools::kFields: 0 is T_Name, 1 T_Path, 2 T_Param. Reordering
    // that array means renumbering here.
    QLineEdit* eTitle = addField("eTitle", 0);
    ePath_ = addField("ePath", 1);
    // Created between the two fields because Qt's default Tab order follows creation order.
    auto* btnBrowse = new QPushButton(tr("Browse..."), this);
    btnBrowse->setObjectName("btnBrowse");
    btnBrowse->setAutoDefault(false);  // Enter stays OK while the button has the focus
    QLineEdit* eParam = addField("eParam", 2);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(label("lblTitle", tr("Title:"), eTitle), 0, 0);
    // Spans columns 1 and 2, as this row has no button.
    grid->addWidget(eTitle, 0, 1, 1, 2);
    grid->addWidget(label("lblPath", tr("Program:"), ePath_), 1, 0);
    grid->addWidget(ePath_, 1, 1);
    grid->addWidget(btnBrowse, 1, 2);
    grid->addWidget(label("lblParam", tr("Parameters:"), eParam), 2, 0);
    grid->addWidget(eParam, 2, 1, 1, 2);

    const Buttons buttons = addOkCancel();
    buttons.cancel->setAutoDefault(false);  // Enter anywhere is OK
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmTools::btnBrowseClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons.row);
    // Needs the filled layout, from which sizeHint() takes the height.
    resize(480, sizeHint().height());

    showRecord();
}

void TfrmTools::btnBrowseClick() { browseProgram(*ePath_); }

} // namespace vt
