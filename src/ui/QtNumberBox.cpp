/*
 * Lets digits outside the range stand while they are typed, by calling them unfinished in
 * validate(), and moves them to the nearest bound in fixup(), which Qt calls when editing ends on
 * text that is not acceptable.
 */
#include "ui/QtNumberBox.h"

#include <algorithm>

namespace vt {

namespace {

// More digits than any range of a number box has: the value is past its maximum.
constexpr qsizetype kMaxDigits = 9;

// True for an empty text as well, so both callers test for that first.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QtNumberBox::QtNumberBox(int low, int high, QWidget* parent) : QSpinBox(parent)
{
    setRange(low, high);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State QtNumberBox::validate(QString& text, int&) const
{
    if (text.isEmpty())
        return QValidator::Intermediate;
    if (!allDigits(text))
        return QValidator::Invalid;
    // Nine digits always fit an int; with more, toInt() could overflow and return 0.
    if (text.size() > kMaxDigits)
        return QValidator::Intermediate;
    const int value = text.toInt();
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void QtNumberBox::fixup(QString& text) const
{
    int value = minimum();
    // In a box of 1 to 50, "99" becomes 50, and "0" or an empty text becomes 1.
    if (!text.isEmpty() && allDigits(text))
        value = text.size() > kMaxDigits ? maximum() : std::clamp(text.toInt(), minimum(), maximum());
    text = QString::number(value);
}

} // namespace vt
