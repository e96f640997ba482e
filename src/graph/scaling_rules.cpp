/*
 * Converts axis limits to and from the text of the scaling fields and checks a full set of four.
 * CheckScalingFields parses the fields in order, then tests the limits against each other, and
 * stops at the first failure.
 */
#include "graph/scaling_rules.h"

#include <charconv>
#include <cmath>

namespace zorvel {

// Six significant digits: 1234567 becomes 1.23457e+06, which ParseScalingField reads back as the
// rounded value.
std::string FormatScalingField(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 6);
    return {buffer.data(), result.ptr};
}

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only decimal notation: from_chars alone would also take "inf", "nan" and hex digits.
bool IsDecimalNumber(const std::string& s) {
    // Digits on one side of the point are enough: ".5" and "5." pass, while "." and an empty text
    // fail.
    std::size_t i = 0;
    bool digits = false;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (i == s.size() || !IsDigit(s[i])) {
            return false;
        }
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
        }
    }
    return i == s.size();
}
}  // namespace

// The sign is taken off by hand because from_chars accepts no plus; a second sign then fails the
// digit check. " +2.5 " gives 2.5 and "--1" gives nothing.
std::optional<float> ParseScalingField(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    const std::string body = text.substr(begin, end - begin);
    if (!IsDecimalNumber(body)) {
        return std::nullopt;
    }
    float value = 0.0F;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    // A well-formed number can still be too large for a float, such as 1e99.
    if (result.ec != std::errc{} || result.ptr != body.data() + body.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// The fields are xMin, xMax, yMin, yMax, and badField is the index in that order. The limits are
// filled in only when all checks pass.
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
    // Equal limits are refused too, since the axis mapping divides by their difference.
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
