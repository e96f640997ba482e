#include "core/scaling_rules.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zorvel {

std::string FormatScalingField(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 6);
    return {buffer.data(), result.ptr};
}

std::optional<float> ParseScalingField(const std::string& text) {
    // Read as the other dialogs read numbers, then narrowed: a value beyond single precision
    // (or one that overflowed even a double) is no number for this dialog.
    const std::optional<double> value = ParseDialogNumber(text);
    if (!value || !(std::fabs(*value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

ScalingCheck CheckScalingFields(const std::array<std::string, 4>& fields) {
    ScalingCheck check;
    std::array<float, 4> values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto value = ParseScalingField(fields[i]);
        if (!value) {
            check.badField = static_cast<int>(i);
            check.message = kNotANumberMessage;
            return check;
        }
        values[i] = *value;
    }
    const AxisLimits limits{values[0], values[1], values[2], values[3]};
    if (!(limits.xMin < limits.xMax)) {
        check.badField = 0;
        check.message = kXOrderMessage;
        return check;
    }
    if (!(limits.yMin < limits.yMax)) {
        check.badField = 2;
        check.message = kYOrderMessage;
        return check;
    }
    // In double: the difference of two large floats may not fit a float.
    if (static_cast<double>(limits.yMax) - static_cast<double>(limits.yMin) >
        static_cast<double>(kMaxVerticalSpan)) {
        check.badField = 3;
        check.message = kYSpanMessage;
        return check;
    }
    check.limits = limits;
    return check;
}

}  // namespace zorvel
