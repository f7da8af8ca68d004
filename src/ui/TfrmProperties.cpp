#include "ui/TfrmProperties.h"

#include "platform/Prompter.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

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

QComboBox* TfrmProperties::addChoiceField(const char* name, int index, const std::vector<Choice>& choices)
{
    auto* field = new QComboBox(this);
    field->setObjectName(name);
    for (const Choice& c : choices)
        field->addItem(c.caption, toQ(c.stored));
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
    for (std::size_t f = 0; f < fields_.size() && f < record.size(); ++f) {
        if (auto* edit = qobject_cast<QLineEdit*>(fields_[f]))
            edit->setText(toQ(record[f]));
        else if (auto* list = qobject_cast<QComboBox*>(fields_[f]))
            showChoice(*list, toQ(record[f]));
    }
}

void TfrmProperties::showChoice(QComboBox& list, const QString& stored)
{
    int at = list.findData(stored, Qt::UserRole, Qt::MatchFixedString);
    // A text of a later copy of the program, or of a hand-edited store, is kept as it is.
    if (at < 0 && !stored.isEmpty()) {
        list.addItem(stored, stored);
        at = list.count() - 1;
    }
    list.setCurrentIndex(std::max(0, at));
}

std::vector<std::string> TfrmProperties::texts() const
{
    std::vector<std::string> result;
    result.reserve(fields_.size());
    for (const QWidget* field : fields_) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(field))
            result.push_back(fromQ(edit->text()));
        else if (const auto* list = qobject_cast<const QComboBox*>(field))
            result.push_back(fromQ(list->currentData().toString()));
        else
            result.emplace_back();
    }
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
