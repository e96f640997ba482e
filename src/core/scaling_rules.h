#pragma once

// The rules of the "Current Graph Scaling Parameters" dialog, without the dialog: how the four
// limits are shown, read (C locale, single precision) and checked before they are stored.

#include <array>
#include <optional>
#include <string>

#include "core/dialog_rules.h"  // kNotANumberMessage, shared by every dialog

namespace zorvel {

struct AxisLimits {
    float xMin = 0.0F;
    float xMax = 100.0F;
    float yMin = -150.0F;
    float yMax = 100.0F;
};

// A field's text: the value with up to six significant digits ("-150", "0.1").
std::string FormatScalingField(float value);

// A number as the dialog reads it: optional blanks, sign, digits with '.', exponent. Nothing
// for anything else, including values outside the single-precision range, "inf" and "nan".
std::optional<float> ParseScalingField(const std::string& text);

// The widest vertical range the dialog accepts: at most 200 of the oscilloscope's 50 mV lines.
inline constexpr float kMaxVerticalSpan = 10000.0F;

struct ScalingCheck {
    std::optional<AxisLimits> limits;  // set when every check passed
    int badField = -1;                 // 0..3: xMin, xMax, yMin, yMax; the field to focus
    std::string message;               // what to tell the student otherwise
};

// Checks the four field texts in order (xMin, xMax, yMin, yMax).
ScalingCheck CheckScalingFields(const std::array<std::string, 4>& fields);

inline constexpr char kScalingTitle[] = "Current Graph Scaling Parameters";
inline constexpr char kXOrderMessage[] = "The X-Axis Min must be less than the X-Axis Max.";
inline constexpr char kYOrderMessage[] = "The Y-Axis Min must be less than the Y-Axis Max.";
inline constexpr char kYSpanMessage[] =
    "The Y-Axis range is too large to draw its grid: the Y-Axis Max may be at most 10000 above "
    "the Y-Axis Min.";

}  // namespace zorvel
