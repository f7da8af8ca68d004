/*
 * Gives colours as 32-bit constants of one type, so fixed colours, system colours and the two
 * special values can be stored and compared alike. The top byte tells them apart: it is 0 for
 * fixed colours, 0xFF for those made by systemColour, 0x1F for clNone and 0x20 for clDefault.
 * Nothing here turns a system colour into red, green and blue, so code that needs the components
 * must look at the top byte first.
 */
#pragma once

#include <cstdint>

namespace vt {

// A colour value 0x00BBGGRR (red in the lowest byte); 0xFF0000nn names system colour nn;
// clNone and clDefault are special values.
using Colour = std::uint32_t;

namespace colours {

// Fixed colours.
inline constexpr Colour clBlack = 0x000000;
// Half-strength red: with red in the lowest byte, 0x000080 is the #800000 of web notation, not its
// navy.
inline constexpr Colour clMaroon = 0x000080;
inline constexpr Colour clGreen = 0x008000;
inline constexpr Colour clOlive = 0x008080;
inline constexpr Colour clNavy = 0x800000;
inline constexpr Colour clPurple = 0x800080;
inline constexpr Colour clTeal = 0x808000;
inline constexpr Colour clGray = 0x808080;
inline constexpr Colour clSilver = 0xC0C0C0;
inline constexpr Colour clRed = 0x0000FF;
inline constexpr Colour clLime = 0x00FF00;
inline constexpr Colour clYellow = 0x00FFFF;
inline constexpr Colour clBlue = 0xFF0000;
inline constexpr Colour clFuchsia = 0xFF00FF;
inline constexpr Colour clAqua = 0xFFFF00;
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clMoneyGreen = 0xC0DCC0;
// Blue 0xF0, green 0xCA, red 0xA6, so #A6CAF0 in web notation.
inline constexpr Colour clSkyBlue = 0xF0CAA6;
inline constexpr Colour clCream = 0xF0FBFF;
inline constexpr Colour clMedGray = 0xA4A0A0;

// System colours: the system colour index in the lowest byte, 0xFF in the highest.
inline constexpr Colour systemColour(unsigned index) { return 0xFF000000u | index; }
// Index 0 gives 0xFF000000, which differs from clBlack only in the top byte.
inline constexpr Colour clScrollBar = systemColour(0);
inline constexpr Colour clBackground = systemColour(1);
inline constexpr Colour clActiveCaption = systemColour(2);
inline constexpr Colour clInactiveCaption = systemColour(3);
inline constexpr Colour clMenu = systemColour(4);
inline constexpr Colour clWindow = systemColour(5);
inline constexpr Colour clWindowFrame = systemColour(6);
inline constexpr Colour clMenuText = systemColour(7);
inline constexpr Colour clWindowText = systemColour(8);
inline constexpr Colour clCaptionText = systemColour(9);
inline constexpr Colour clActiveBorder = systemColour(10);
inline constexpr Colour clInactiveBorder = systemColour(11);
inline constexpr Colour clAppWorkSpace = systemColour(12);
inline constexpr Colour clHighlight = systemColour(13);
inline constexpr Colour clHighlightText = systemColour(14);
inline constexpr Colour clBtnFace = systemColour(15);
inline constexpr Colour clBtnShadow = systemColour(16);
inline constexpr Colour clGrayText = systemColour(17);
inline constexpr Colour clBtnText = systemColour(18);
inline constexpr Colour clInactiveCaptionText = systemColour(19);
inline constexpr Colour clBtnHighlight = systemColour(20);
inline constexpr Colour cl3DDkShadow = systemColour(21);
inline constexpr Colour cl3DLight = systemColour(22);
inline constexpr Colour clInfoText = systemColour(23);
inline constexpr Colour clInfoBk = systemColour(24);
// The index steps from 24 to 26 here, so the numbers cannot be had by counting lines.
inline constexpr Colour clHotLight = systemColour(26);
inline constexpr Colour clGradientActiveCaption = systemColour(27);
inline constexpr Colour clGradientInactiveCaption = systemColour(28);
inline constexpr Colour clMenuHighlight = systemColour(29);
inline constexpr Colour clMenuBar = systemColour(30);

// Special values.
inline constexpr Colour clNone = 0x1FFFFFFF;
// One more than clNone. Cut to their lower 24 bits the two would pass for black and white, so
// compare the whole value.
inline constexpr Colour clDefault = 0x20000000;

} // namespace colours

} // namespace vt
