/*
 * A combo box of named colours that keeps each line's colour value in its item data and draws it
 * as a small swatch. setColour() selects a line from code without reporting it, while a pick by
 * the user runs through lineActivated() and ends in the colourPicked signal. quiet_ tells the two
 * apart, and previous_ remembers the line to return to when choosing a custom colour is cancelled.
 */
#include "ui/QtColourBox.h"

#include "platform/qt/QtColour.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace vt {

// The order matters: a Standard box shows just the first 16, and setColour() turns an index in
// this table straight into a line number.
const NamedColour kNamedColours[20] = {
    {"Black", colours::clBlack},     {"Maroon", colours::clMaroon},           {"Green", colours::clGreen},
    {"Olive", colours::clOlive},     {"Navy", colours::clNavy},               {"Purple", colours::clPurple},
    {"Teal", colours::clTeal},       {"Gray", colours::clGray},               {"Silver", colours::clSilver},
    {"Red", colours::clRed},         {"Lime", colours::clLime},               {"Yellow", colours::clYellow},
    {"Blue", colours::clBlue},       {"Fuchsia", colours::clFuchsia},         {"Aqua", colours::clAqua},
    {"White", colours::clWhite},     {"Money Green", colours::clMoneyGreen},  {"Sky Blue", colours::clSkyBlue},
    {"Cream", colours::clCream},     {"Medium Gray", colours::clMedGray},
};

namespace {

constexpr int kStandardCount = 16;
// Has to be Qt::UserRole, since that is where addItem() puts the value passed with a line.
constexpr int kValueRole = Qt::UserRole;

QIcon swatch(Colour colour)
{
    QPixmap picture(16, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // The none colour shows as an empty frame.
    if (colour != colours::clNone && colour != colours::clDefault)
        painter.setBrush(toQColor(colour));
    // A one-pixel outline covers one pixel more than the given width and height, so 15 by 11 fills
    // the 16 by 12 picture.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(picture);
}

} // namespace

QtColourBox::QtColourBox(Kind kind, QWidget* parent) : QComboBox(parent), kind_(kind)
{
    setEditable(false);
    if (kind_ == Kind::ExtendedWithCustom)
        addItem(swatch(colours::clNone), tr("Custom..."), QVariant::fromValue<uint>(colours::clNone));
    const int count = kind_ == Kind::Standard ? kStandardCount : 20;
    for (int i = 0; i < count; ++i)
        addItem(swatch(kNamedColours[i].value), tr(kNamedColours[i].name),
                QVariant::fromValue<uint>(kNamedColours[i].value));
    // A new line, by mouse or keys; and "Custom..." picked again while it is the line shown,
    // to choose another colour.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (quiet_)
            return;
        changed_ = true;
        QTimer::singleShot(0, this, [this] { changed_ = false; });
        lineActivated(index);
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!changed_ && kind_ == Kind::ExtendedWithCustom && index == 0)
            lineActivated(index);
    });
}

// Only this class's own handler is silenced; other listeners to currentIndexChanged still hear the
// change.
void QtColourBox::selectQuietly(int index)
{
    quiet_ = true;
    setCurrentIndex(index);
    quiet_ = false;
    previous_ = currentIndex();
}

void QtColourBox::setLine(int index, Colour colour)
{
    setItemData(index, QVariant::fromValue<uint>(colour), kValueRole);
    setItemIcon(index, swatch(colour));
}

void QtColourBox::setColour(Colour colour)
{
    const int first = kind_ == Kind::ExtendedWithCustom ? 1 : 0;
    const int named = kind_ == Kind::Standard ? kStandardCount : 20;
    // Named lines are tried first, so a custom colour equal to a named one selects the named line.
    for (int i = 0; i < named; ++i) {
        if (kNamedColours[i].value == colour) {
            selectQuietly(first + i);
            return;
        }
    }
    if (kind_ == Kind::ExtendedWithCustom) {
        setLine(0, colour);
        selectQuietly(0);
    } else {
        // A stored colour outside the list stays what it is until the user picks another.
        if (count() == kStandardCount) {
            quiet_ = true;
            addItem(QString());
            quiet_ = false;
        }
        setLine(kStandardCount, colour);
        // Blue comes first in the text: red 1, green 2, blue 3 shows as $030201.
        setItemText(kStandardCount, QString::asprintf("$%06X", unsigned(colour)));
        selectQuietly(kStandardCount);
    }
}

Colour QtColourBox::colour() const { return Colour(currentData(kValueRole).toUInt()); }

void QtColourBox::lineActivated(int index)
{
    if (kind_ == Kind::ExtendedWithCustom && index == 0) {
        const Colour start = Colour(itemData(0, kValueRole).toUInt());
        std::optional<Colour> chosen;
        if (chooser_) {
            chosen = chooser_(start);
        } else {
            const QColor picked = QColorDialog::getColor(toQColor(start, Qt::white), this);
            // Cancelling gives an invalid colour. Red goes in the low byte, so red 16, green 32,
            // blue 48 becomes 0x302010; alpha is dropped.
            if (picked.isValid())
                chosen = Colour(picked.red()) | Colour(picked.green()) << 8 | Colour(picked.blue()) << 16;
        }
        if (!chosen) {
            // Cancelled: the line that was selected before stays.
            selectQuietly(previous_);
            return;
        }
        // Must come before the signal, because colour() reads the value from the line's data.
        setLine(0, *chosen);
    }
    // Set before the signal, so that a slot which calls setColour() does not have its own
    // previous_ overwritten afterwards.
    previous_ = index;
    emit colourPicked(colour());
}

} // namespace vt
