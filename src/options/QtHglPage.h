#pragma once
// The "Hgl" page of the Options dialog: the scheme list read when the dialog opened, the
// scheme to use, Add and Remove, and each element's colours and font styles with a sample
// drawn in the chosen scheme. Nothing reaches the editor or the files before OK.

#include "highlight/SchemeList.h"
#include "ui/OptionsPage.h"
#include "ui/QtColourBox.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace vt {

class QtCodeEditor;

class QtHglPage : public QWidget, public OptionsPage {
    Q_OBJECT

public:
    // Asks for the new scheme's name; none when cancelled. Left empty, Qt's input box is used.
    using NameAsker = std::function<std::optional<std::string>()>;

    explicit QtHglPage(QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Hgl"); }
    // Reads the scheme list of the Schemes folder and selects the current scheme.
    void load(const OptionsInput& input) override;
    void apply(OptionsChoices& choices) const override;

    void setNameAsker(NameAsker asker) { askName_ = std::move(asker); }
    void setColourChooser(QtColourBox::Chooser chooser);

    const SchemeList& schemes() const { return list_; }
    // The entry of the chosen line of cbHglScheme, if any.
    std::optional<std::size_t> selectedEntry() const;

    void btnNewClick();
    void btnDelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessageTexts texts_;  // the question for a new scheme's name
    void fillSchemes();
    void schemeChosen();
    void showElement();
    HighlightElement* element();
    void styleClicked(QCheckBox* box, int bit);

    SchemeList list_;
    std::vector<std::size_t> lines_;  // the entry of each line of cbHglScheme
    bool loading_ = false;            // set: the style boxes write back (clear while filling)
    NameAsker askName_;

    QComboBox* cbHglScheme_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnDel_ = nullptr;
    QListWidget* lbGroups_ = nullptr;
    QtColourBox* cbText_ = nullptr;
    QtColourBox* cbFon_ = nullptr;
    QCheckBox* cbBold_ = nullptr;
    QCheckBox* cbItalic_ = nullptr;
    QCheckBox* cbUnderline_ = nullptr;
    QCheckBox* cbStrikeOut_ = nullptr;
    QtCodeEditor* SynSample_ = nullptr;
};

} // namespace vt
