#pragma once
// The "Compilation" page of the Options dialog: deleting the tools' logs, hiding the program's
// console after a run, and the messages filter with its keyword list.

#include "ui/OptionsPage.h"
#include "toolchain/KeywordList.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;

namespace vt {

class QtCompilationPage : public QWidget, public OptionsPage {
    Q_OBJECT

public:
    explicit QtCompilationPage(QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Compilation"); }
    void load(const OptionsInput& input) override;
    void apply(OptionsChoices& choices) const override;
    // Adds those not listed yet in any letter case.
    void addKeywords(const std::vector<std::string>& keywords);

private:
    void fillKeywords();
    void eKeywordChange();
    void btnAddKeyWordClick();
    void btnDelKeyWordClick();
    void btnSetDefaultClick();
    void lbKeyWordsClick();

    QCheckBox* cbDelLog_ = nullptr;
    QCheckBox* cbHideWindow_ = nullptr;
    QRadioButton* rbNoFilter_ = nullptr;
    QRadioButton* rbFilter_ = nullptr;
    QLineEdit* eKeyword_ = nullptr;
    QToolButton* btnAddKeyWord_ = nullptr;
    QToolButton* btnDelKeyWord_ = nullptr;
    QToolButton* btnSetDefault_ = nullptr;
    QListWidget* lbKeyWords_ = nullptr;

    KeywordList keywords_;
};

} // namespace vt
