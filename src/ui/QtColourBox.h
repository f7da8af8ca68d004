#pragma once
// A colour picker: a drop-down list of named colours, each line a swatch and a name. The
// Edit page offers the sixteen standard colours; the Hgl page adds the four extended ones and
// a first line "Custom..." that carries any other colour and opens a colour chooser.

#include "base/Colour.h"

#include <QComboBox>

#include <functional>
#include <optional>

namespace vt {

struct NamedColour {
    const char* name;
    Colour value;
};

// The sixteen standard colours, then the four extended ones, in list order.
extern const NamedColour kNamedColours[20];

class QtColourBox : public QComboBox {
    Q_OBJECT

public:
    enum class Kind { Standard, ExtendedWithCustom };
    // Asks for a colour starting from the given one; nothing when the chooser is cancelled.
    using Chooser = std::function<std::optional<Colour>(Colour start)>;

    explicit QtColourBox(Kind kind, QWidget* parent = nullptr);

    // The chooser behind "Custom..."; Qt's colour dialog when left empty.
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    // Selects the line of a named colour. Another colour goes to "Custom..." (or, without it,
    // to a line of its own named by its value, so that it is kept as it was).
    void setColour(Colour colour);
    Colour colour() const;

signals:
    // The user picked a colour (a named line, or a colour confirmed in the chooser).
    void colourPicked(Colour colour);

private:
    void lineActivated(int index);
    void setLine(int index, Colour colour);
    void selectQuietly(int index);

    Kind kind_;
    Chooser chooser_;
    int previous_ = 0;
    bool quiet_ = false;    // set while the box itself changes the line
    bool changed_ = false;  // the line changed in this turn of the event loop
};

} // namespace vt
