/*
 * Appends records to a string the caller owns, testing each field for quoting before it is
 * written, and turns doubles into text that never needs quotes itself.
 */
#include "core/csv.h"

#include <array>
#include <charconv>

namespace zorvel {

bool CsvNeedsQuotes(std::string_view field) {
    for (const char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (!CsvNeedsQuotes(field)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        // The extra quote goes in ahead of the character, so a"b comes out as "a""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendCsvRecord(std::string& out, std::span<const std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) out.push_back(',');
        first = false;
        AppendCsvField(out, field);
    }
    out.append("\r\n");
}

void AppendShortestNumber(std::string& out, double value) {
    // to_chars never consults the locale; its shortest form reads back exactly.
    std::array<char, 32> buffer{};
    // The longest shortest form has 24 characters, as in -1.7976931348623157e+308, so the buffer
    // always suffices and the error code needs no test.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

std::string ShortestNumber(double value) {
    std::string text;
    AppendShortestNumber(text, value);
    return text;
}

}  // namespace zorvel
