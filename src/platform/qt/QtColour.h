#pragma once
// Colour values of the settings as Qt colours. System colours (0xFF0000nn) take the matching
// colour of the application's palette.

#include "base/Colour.h"

#include <QColor>

namespace vt {

QColor toQColor(Colour colour, const QColor& fallback = QColor());

} // namespace vt
