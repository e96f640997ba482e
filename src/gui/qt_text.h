#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "drawing/geometry.h"

namespace zorvel {

// The program's 8-bit texts in the Windows-1252 character set (0x80..0x9F as there, the rest
// as Latin-1); characters that set cannot hold become '?'.
QString FromAnsi(std::string_view text);
QChar FromAnsi(unsigned char c);
std::string ToAnsi(const QString& text);

// A toolkit font for a font description, sized in device pixels (for widgets: screen pixels).
// "Arial" and "MS Sans Serif" resolve to Liberation Sans, "Times New Roman" to Liberation
// Serif, "Courier New" to Liberation Mono. Kerning is off, so a string's width is the sum of
// its characters' widths.
QFont ToQFont(const Font& font, int defaultPixelSize = 16);

}  // namespace zorvel
