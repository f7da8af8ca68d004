#pragma once
// The input encoding and the fonts of its two modes. The settings load step fills them; the
// encoding commands act on them.

#include "base/Colour.h"

#include <string>

namespace vt {

enum class InputEncoding { Ansi, Ascii };  // "WIN" and "DOS"

struct FontSpec {
    std::string name;
    int size = 0;
    Colour colour = colours::clWindowText;
};

struct EncodingFonts {
    InputEncoding current = InputEncoding::Ansi;
    FontSpec ansi;   // the editor's font while typing in WIN
    FontSpec ascii;  // ... and in DOS
    const FontSpec& currentFont() const { return current == InputEncoding::Ascii ? ascii : ansi; }
};

inline const char* encodingName(InputEncoding e) { return e == InputEncoding::Ascii ? "DOS" : "WIN"; }

// The font as status panel 3 shows it: "Courier New:11".
inline std::string fontStatus(const FontSpec& font) { return font.name + ":" + std::to_string(font.size); }

} // namespace vt
