/*
 * Turns a settings colour into a QColor: the fallback for "none" and "default", a palette colour
 * for system colours, and otherwise the value's own red, green and blue.
 */
#include "platform/qt/QtColour.h"

#include <QApplication>
#include <QPalette>

namespace vt {

QColor toQColor(Colour colour, const QColor& fallback)
{
    if (colour == colours::clNone || colour == colours::clDefault)
        return fallback;
    // A top byte of 0xFF marks a system colour and the low byte selects it: 0xFF000005 gives Base.
    // Numbers without a case take the window background.
    if ((colour & 0xFF000000u) == 0xFF000000u) {
        const QPalette pal = QApplication::palette();
        switch (colour & 0xFFu) {
        case 5: return pal.color(QPalette::Base);              // clWindow
        case 8: return pal.color(QPalette::Text);              // clWindowText
        case 13: case 29: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: case 4: case 30: return pal.color(QPalette::Button);
        case 16: return pal.color(QPalette::Mid);
        case 17: return pal.color(QPalette::Disabled, QPalette::Text);
        case 18: case 7: return pal.color(QPalette::ButtonText);
        case 20: case 22: return pal.color(QPalette::Light);
        case 21: return pal.color(QPalette::Shadow);
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        case 26: return pal.color(QPalette::Link);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

} // namespace vt
