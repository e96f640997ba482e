#pragma once

#include <ostream>

namespace zorvel {

class Document;

// The document's saved members as one JSON object on one line: keys are the member and field
// names; traces are arrays of 80 numbers; the point and curve arrays hold their used entries.
// Doubles are in shortest round-trip form, non-finite ones as "nan", "inf" and "-inf".
void WriteDocumentJson(const Document& doc, std::ostream& out);

}  // namespace zorvel
