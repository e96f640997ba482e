#pragma once

// Tables for spreadsheets, as RFC 4180 has them: fields separated by commas, each record ended
// by CR LF; a field holding a comma, a double quote, a CR or an LF is put in double quotes, with
// its own double quotes doubled.

#include <span>
#include <string>
#include <string_view>

namespace zorvel {

bool CsvNeedsQuotes(std::string_view field);
void AppendCsvField(std::string& out, std::string_view field);
// The fields separated by commas, then CR LF.
void AppendCsvRecord(std::string& out, std::span<const std::string> fields);

// The shortest text that reads back as the same double, with a '.' whatever the locale;
// "nan", "inf" and "-inf" for the values that are not finite.
std::string ShortestNumber(double value);
void AppendShortestNumber(std::string& out, double value);

}  // namespace zorvel
