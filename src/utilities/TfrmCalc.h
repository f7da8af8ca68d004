#pragma once
// The number-systems window: a number typed in binary, octal, decimal or hexadecimal, shown at
// once in another of these bases.

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;

namespace vt {

class TfrmCalc : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxDigits = 200;

    // help runs on F1.
    explicit TfrmCalc(std::function<void()> help, QWidget* parent = nullptr);

    // Checks the source against its base and shows it in the destination base.
    void recompute();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> help_;
    QComboBox* cbSource_;
    QLineEdit* eSource_;
    QComboBox* cbDest_;
    QLineEdit* eDest_;
};

} // namespace vt
