#pragma once
// The fonts installed on the desktop, as far as the settings need them.

#include <string>

namespace vt {

class FontList {
public:
    virtual ~FontList() = default;
    // The installed family of that name in its own spelling (names compared without regard
    // to the case of A to Z), or an empty text.
    virtual std::string installedFont(const std::string& name) const = 0;
    // A fixed-width family that is installed.
    virtual std::string fixedPitchFallback() const = 0;
};

} // namespace vt
