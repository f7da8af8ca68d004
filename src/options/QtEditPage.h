#pragma once
// The "Edit" page of the Options dialog: the selection's colours and shape, tab stops, the
// fonts of the two input encodings with a live sample, the right edge, whether a file keeps
// its line ends and the line ends of new files, and the checks while typing with their pause.
// its line ends and the line ends of new files, and whether the editor offers completions.
// Nothing but the sample acts before OK.

#include "ui/OptionsPage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace vt {

class QtColourBox;

class QtEditPage : public QWidget, public OptionsPage {
    Q_OBJECT

public:
    explicit QtEditPage(QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Edit"); }
    void load(const OptionsInput& input) override;
    void apply(OptionsChoices& choices) const override;

    // The sample text "abc ABC 123 ;/," with the font last chosen.
    QLabel* sample() const { return pnlSample_; }

private:
    // The font list's name (or none when nothing is selected) with its size box's size.
    std::optional<FontSpec> chosenFont(const QComboBox* list, const QSpinBox* size, const FontSpec& before) const;
    void showSample(const QComboBox* list, const QSpinBox* size);

    QtColourBox* cbSelectColorB_ = nullptr;
    QtColourBox* cbSelectColorF_ = nullptr;
    QRadioButton* rbNormal_ = nullptr;
    QRadioButton* rbVertical_ = nullptr;
    QRadioButton* rbHorizontal_ = nullptr;
    QSpinBox* seTab_ = nullptr;
    QLabel* lblAnsiFont_ = nullptr;
    QLabel* lblAsciiFont_ = nullptr;
    QComboBox* cbFontW_ = nullptr;
    QSpinBox* seFontSizeW_ = nullptr;
    QComboBox* cbFontD_ = nullptr;
    QSpinBox* seFontSizeD_ = nullptr;
    QLabel* pnlSample_ = nullptr;
    QSpinBox* seEdgePosition_ = nullptr;
    QtColourBox* cbEdge_ = nullptr;
    QCheckBox* cbEdgeEnable_ = nullptr;
    QCheckBox* cbKeepLineEnds_ = nullptr;
    QComboBox* cbNewLineEnds_ = nullptr;
    QCheckBox* cbCheckWhileTyping_ = nullptr;
    QSpinBox* seCheckPause_ = nullptr;
    QCheckBox* cbCompletion_ = nullptr;

    FontSpec ansiBefore_;
    FontSpec asciiBefore_;
};

} // namespace vt
