#pragma once

#include <cstdint>
#include <ostream>

namespace zorvel {

class Document;

// What the object names first: "format": "zorvel-document", "version": 1. The version grows
// only when a key changes its meaning or goes away.
inline constexpr char kDocumentJsonFormat[] = "zorvel-document";
inline constexpr std::int32_t kDocumentJsonVersion = 1;

// The format and version, then the document's saved members, as one JSON object on one line:
// keys are the member and field names; traces are arrays of 80 numbers; the point and curve
// arrays hold their used entries.
// Doubles are in shortest round-trip form, non-finite ones as "nan", "inf" and "-inf".
void WriteDocumentJson(const Document& doc, std::ostream& out);

}  // namespace zorvel
