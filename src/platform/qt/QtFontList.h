#pragma once
// The desktop's fonts through Qt's font database.

#include "platform/FontList.h"

namespace vt {

class QtFontList : public FontList {
public:
    std::string installedFont(const std::string& name) const override;
    std::string fixedPitchFallback() const override;
};

} // namespace vt
