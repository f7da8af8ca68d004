#pragma once
// The number-systems window: a number typed in binary, octal, decimal or hexadecimal, shown at
// once in another of these bases.

#include "ui/TfrmDialog.h"

class QComboBox;
class QLineEdit;

namespace vt {

class TfrmCalc : public TfrmDialog {
    Q_OBJECT

public:
    static constexpr int kMaxDigits = 200;

    explicit TfrmCalc(DialogServices services, QWidget* parent = nullptr);

    // Checks the source against its base and shows it in the destination base.
    void recompute();

private:
    QComboBox* cbSource_;
    QLineEdit* eSource_;
    QComboBox* cbDest_;
    QLineEdit* eDest_;
};

} // namespace vt
