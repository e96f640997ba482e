/*
 * Defines the common brushes and pens as inline constexpr values, so all including files share one
 * object of each and nothing has to be created or released at run time. Code selects them into a
 * Surface, which hands back the previous object to be restored later, as ReportPage::Draw does
 * with penBlack and brushWhite.
 */
#pragma once

// The brushes and pens shared by every page and pane, alive for the whole run. All pens are
// one pixel wide unless stated.

#include "drawing/geometry.h"

namespace zorvel {

inline constexpr Brush brushWhite = SolidBrush(Rgb(255, 255, 255));
inline constexpr Brush brushGray = SolidBrush(Rgb(128, 128, 128));
inline constexpr Brush brushBlack = SolidBrush(Rgb(0, 0, 0));
inline constexpr Brush brushLightGray = SolidBrush(Rgb(192, 192, 192));
inline constexpr Brush brushDarkGray = SolidBrush(Rgb(64, 64, 64));
// Leaves the inside of a figure unpainted, so what was drawn there before stays visible.
inline constexpr Brush brushHollow = HollowBrush();
inline constexpr Brush brushRed = SolidBrush(Rgb(255, 0, 0));
inline constexpr Brush brushBlue = SolidBrush(Rgb(0, 0, 255));
inline constexpr Brush brushGreen = SolidBrush(Rgb(0, 255, 0));
inline constexpr Brush brushYellow = SolidBrush(Rgb(255, 255, 0));
inline constexpr Brush brushCyan = SolidBrush(Rgb(0, 255, 255));
inline constexpr Brush brushMagenta = SolidBrush(Rgb(255, 0, 255));
// ReportPage::Draw also fills the screen around the report area with it, so a new colour here
// changes that page too.
inline constexpr Brush brushLightCyan = SolidBrush(Rgb(192, 255, 255));    // main menu
inline constexpr Brush brushLightYellow = SolidBrush(Rgb(255, 255, 192));  // dialogs, intro
// Same colour as brushWhite, so either one paints the same pixels.
inline constexpr Brush brushWhite2 = SolidBrush(Rgb(255, 255, 255));

inline constexpr Pen penWhite = SolidPen(Rgb(255, 255, 255));
inline constexpr Pen penBlack = SolidPen(Rgb(0, 0, 0));
inline constexpr Pen penGray = SolidPen(Rgb(128, 128, 128));
inline constexpr Pen penLightGray = SolidPen(Rgb(192, 192, 192));
inline constexpr Pen penGrayDot = Pen{PenStyle::Dot, 1, Rgb(128, 128, 128)};
inline constexpr Pen penBlackDash = Pen{PenStyle::Dash, 1, Rgb(0, 0, 0)};
inline constexpr Pen penBlackDot = Pen{PenStyle::Dot, 1, Rgb(0, 0, 0)};
inline constexpr Pen penRed = SolidPen(Rgb(255, 0, 0));
inline constexpr Pen penRedDot = Pen{PenStyle::Dot, 1, Rgb(255, 0, 0)};
inline constexpr Pen penBlue = SolidPen(Rgb(0, 0, 255));
// In the classic Windows model width 0 means one device pixel at any scaling.
inline constexpr Pen penBlueDot = Pen{PenStyle::Dot, 0, Rgb(0, 0, 255)};  // thinnest
inline constexpr Pen penGreen = SolidPen(Rgb(0, 255, 0));
inline constexpr Pen penYellow = SolidPen(Rgb(255, 255, 0));
inline constexpr Pen penCyan = SolidPen(Rgb(0, 255, 255));
inline constexpr Pen penMagenta = SolidPen(Rgb(255, 0, 255));

}  // namespace zorvel
