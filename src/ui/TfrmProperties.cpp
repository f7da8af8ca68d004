#include "ui/TfrmProperties.h"

#include "platform/Prompter.h"
#include "platform/qt/QtText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vt {

TfrmProperties::TfrmProperties(std::unique_ptr<RecordList> records, int fieldCount, EditMode mode, int position,
                               Prompter& prompter, DialogServices services, int helpContext, QWidget* parent)
    : TfrmDialog(std::move(services), helpContext, parent), records_(std::move(records)), mode_(mode),
      position_(position), prompter_(prompter), fields_(std::size_t(fieldCount), nullptr)
{
}

QLineEdit* TfrmProperties::addField(const char* name, int index)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    fields_.at(std::size_t(index)) = field;
    return field;
}

TfrmProperties::Buttons TfrmProperties::addOkCancel()
{
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("btnCancel");
    connect(ok, &QPushButton::clicked, this, &TfrmProperties::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel, row};
}

void TfrmProperties::showRecord()
{
    if (mode_ != EditMode::Replace || !records_->valid(position_))
        return;
    const std::vector<std::string> record = records_->texts(position_);
    for (std::size_t f = 0; f < fields_.size() && f < record.size(); ++f)
        fields_[f]->setText(toQ(record[f]));
}

std::vector<std::string> TfrmProperties::texts() const
{
    std::vector<std::string> result;
    result.reserve(fields_.size());
    for (const QLineEdit* field : fields_)
        result.push_back(fromQ(field->text()));
    return result;
}

void TfrmProperties::btnOKClick()
{
    if (records_->apply(mode_, position_, texts()))
        accept();
    else
        reject();
}

void TfrmProperties::browseProgram(QLineEdit& field)
{
    const std::optional<std::string> picked = prompter_.programFileName(services().messages().programsFilter, fromQ(field.text()));
    if (!picked)
        return;
    const QFileInfo file(toQ(*picked));
    if (file.isFile())
        field.setText(file.absoluteFilePath());
}

void TfrmProperties::browseFolder(QLineEdit& field)
{
    if (const std::optional<std::string> picked = prompter_.folderName(services().messages().chooseFolder, fromQ(field.text())))
        field.setText(toQ(*picked));
}

} // namespace vt
