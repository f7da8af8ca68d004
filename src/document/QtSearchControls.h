#pragma once
// The controls the Find and Replace dialogs share: the "Text to Find:" box with its history,
// the Options group and the three radio groups.

#include "document/SearchCommands.h"
#include "document/SearchHistory.h"

#include <QGroupBox>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;

namespace vt {

// A captioned box of radio buttons chosen by index, the first one checked at the start.
class QtRadioGroup : public QGroupBox {
public:
    QtRadioGroup(const QString& objectName, const QString& caption, std::initializer_list<QString> items,
                 QWidget* parent);
    int itemIndex() const;
    void setItemIndex(int index);
};

// An editable drop-down whose list is a SearchHistory.
QComboBox* makeHistoryBox(const QString& objectName, QWidget* parent);
// Enters the box's text into history and shows the list, the box's text unchanged.
void updateHistory(QComboBox* box, SearchHistory& history);
// Puts text into the box, all of it selected so that typing replaces it.
void putSelected(QComboBox* box, const QString& text);

struct SearchOptionControls {
    QGroupBox* options = nullptr;
    QCheckBox* caseSensitive = nullptr;
    QCheckBox* wholeWords = nullptr;
    QCheckBox* wrapAround = nullptr;
    QtRadioGroup* scope = nullptr;
    QtRadioGroup* direction = nullptr;
    QtRadioGroup* origin = nullptr;

    // Builds them into grid from row on: the Options group and Scope side by side, then
    // Direction and Origin.
    void build(QWidget* dialog, QGridLayout* grid, int row);
    FindChoices choices() const;
};

} // namespace vt
