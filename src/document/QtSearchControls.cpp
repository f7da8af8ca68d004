#include "document/QtSearchControls.h"

#include "platform/qt/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace vt {

QtRadioGroup::QtRadioGroup(const QString& objectName, const QString& caption, std::initializer_list<QString> items,
                           QWidget* parent)
    : QGroupBox(caption, parent)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    int id = 0;
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        // Button names are the group's name plus the index: "Scope" yields "Scope0" and "Scope1".
        button->setObjectName(objectName + QString::number(id));
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    setItemIndex(0);
}

// Direct children come back in the order they were created, so a button's position in the list
// equals its index in items. Adding another radio button to the box elsewhere would extend the
// numbering. A group without buttons yields -1.
int QtRadioGroup::itemIndex() const
{
    const auto buttons = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return -1;
}

// Checking one button unchecks the others through the exclusive button group. An index outside the
// range leaves the choice as it was.
void QtRadioGroup::setItemIndex(int index)
{
    const auto buttons = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    if (index >= 0 && index < buttons.size())
        buttons[index]->setChecked(true);
}

QComboBox* makeHistoryBox(const QString& objectName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    // The history rule decides what enters the list, not the box.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Enter must keep the typed text: without these the box would swap "START" for a listed
    // "start" and complete "mo" to a listed "mov".
    box->setDuplicatesEnabled(true);
    box->setCompleter(nullptr);
    // A line edit cuts what is typed or pasted at 32767 characters without a word; a search
    // text is whatever the user pasted, so it is taken whole.
    box->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    box->setMinimumContentsLength(24);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

void updateHistory(QComboBox* box, SearchHistory& history)
{
    // The text is saved first because clear also empties the edit field, and adding the first item
    // to an empty box makes that item current.
    const QString text = box->currentText();
    history.add(fromQ(text));
    box->clear();
    for (const std::string& entry : history.entries())
        box->addItem(toQ(entry));
    box->setEditText(text);
}

void putSelected(QComboBox* box, const QString& text)
{
    box->setEditText(text);
    // The line edit exists only while the box is editable, as makeHistoryBox leaves it.
    box->lineEdit()->selectAll();
}

void SearchOptionControls::build(QWidget* dialog, QGridLayout* grid, int row)
{
    options = new QGroupBox(QObject::tr("Options"), dialog);
    options->setObjectName("Options");
    caseSensitive = new QCheckBox(QObject::tr("Case Sensitive"), options);
    caseSensitive->setObjectName("CaseSensitive");
    wholeWords = new QCheckBox(QObject::tr("Whole Words Only"), options);
    wholeWords->setObjectName("Wholewords");
    // Off at first, so that a search stops with "not found" at the end of the text.
    wrapAround = new QCheckBox(QObject::tr("Wrap around"), options);
    wrapAround->setObjectName("cbWrapAround");
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(caseSensitive);
    optionsLayout->addWidget(wholeWords);
    optionsLayout->addWidget(wrapAround);

    // All three groups are captioned "Scope" as built in; a language file names each.
    scope = new QtRadioGroup("Scope", QObject::tr("Scope"), {QObject::tr("Global"), QObject::tr("Selected Text")}, dialog);
    direction = new QtRadioGroup("Direction", QObject::tr("Scope"), {QObject::tr("Forward"), QObject::tr("Backward")}, dialog);
    origin = new QtRadioGroup("Origin", QObject::tr("Scope"), {QObject::tr("From Cursor"), QObject::tr("Entire Scope")}, dialog);

    grid->addWidget(options, row, 0);
    grid->addWidget(scope, row, 1);
    grid->addWidget(direction, row + 1, 0);
    grid->addWidget(origin, row + 1, 1);
}

FindChoices SearchOptionControls::choices() const
{
    FindChoices c;
    c.caseSensitive = caseSensitive->isChecked();
    c.wholeWords = wholeWords->isChecked();
    c.wrapAround = wrapAround->isChecked();
    c.selectedText = scope->itemIndex() == 1;
    c.backward = direction->itemIndex() == 1;
    c.entireScope = origin->itemIndex() == 1;
    return c;
}

} // namespace vt
