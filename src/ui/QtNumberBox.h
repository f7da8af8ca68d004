#pragma once
// A number box of the Options dialog: whole numbers from a range. Digits are taken as typed,
// also past the range (typing "99" into a box of 1 to 50 shows "99"); when the box is left, or
// the dialog takes its value, a number outside the range becomes the nearest bound and a box
// left empty its minimum. A value inside the range counts at once, so what follows it (a
// sample) follows the typing.

#include <QSpinBox>

namespace vt {

class QtNumberBox : public QSpinBox {
    Q_OBJECT

public:
    QtNumberBox(int low, int high, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};

} // namespace vt
