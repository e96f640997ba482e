#include "core/number_format.h"

#include <array>
#include <charconv>

namespace zorvel {

std::string FormatFixed(double value, int decimals) {
    // Room for the fixed form of the largest double (309 digits), sign, point and decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) {
        return "?";
    }
    return {buffer.data(), result.ptr};
}

}  // namespace zorvel
