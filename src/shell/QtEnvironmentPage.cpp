/*
 * Builds a page with two check boxes and carries their states between the dialog's input and its
 * choices. load fills the boxes and apply reads them back; neither stores anything itself, so a
 * change stays in the widgets until apply is called.
 */
#include "shell/QtEnvironmentPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vt {

QtEnvironmentPage::QtEnvironmentPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("tsEnv");
    // Qt's parent ownership deletes the group and its boxes together with the page.
    auto* group = new QGroupBox(tr("File Types"), this);
    group->setObjectName("gbFileTypes");
    cbAssociate_ = new QCheckBox(tr("Open .asm files with Veltrano"), group);
    cbAssociate_->setObjectName("cbAssociate");
    cbCheckAssociate_ = new QCheckBox(tr("Check file association on start"), group);
    cbCheckAssociate_->setObjectName("cbCheckAssociate");
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(cbAssociate_);
    inside->addWidget(cbCheckAssociate_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // The stretch takes the spare height, keeping the group at the top.
    layout->addStretch();
}

void QtEnvironmentPage::load(const OptionsInput& input)
{
    cbAssociate_->setChecked(input.environment.associate);
    cbCheckAssociate_->setChecked(input.environment.checkOnStart);
}

void QtEnvironmentPage::apply(OptionsChoices& choices) const
{
    // Values go in by position and both are bool, so swapping them would still compile.
    choices.environment = EnvironmentChoices{cbAssociate_->isChecked(), cbCheckAssociate_->isChecked()};
}

} // namespace vt
