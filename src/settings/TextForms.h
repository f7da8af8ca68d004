#pragma once
// The text forms of settings values: flags, numbers, colours.

#include "base/Colour.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace vt {

// A stored text that does not have the form its value needs.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "-1" or "0". Reads any whole number other than 0 and "True" as on, "0" and "False" as off.
std::string FlagToText(bool on);
bool TextToFlag(const std::string& text);

// Decimal with an optional minus sign; reading also takes "$" and hexadecimal digits.
std::string NumberToText(int number);
int TextToNumber(const std::string& text);

// A colour's name (clSilver, clWindow ...) when it has one, else "$" and eight upper-case
// hexadecimal digits. Reading takes a name in any letter case or a number.
std::string ColourToText(Colour colour);
Colour TextToColour(const std::string& text);
std::optional<Colour> ColourByName(const std::string& name);

} // namespace vt
