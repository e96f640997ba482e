#pragma once

// File names are bytes on Linux, and not every name is valid UTF-8. The program keeps names in
// QStrings for its window titles and lists; these two functions convert without loss: valid
// UTF-8 is decoded as text, and every byte that is not is carried as one lone surrogate
// (U+DC80..U+DCFF), which turns back into the same byte.

#include <QString>
#include <string>

namespace zorvel {

QString FileNameFromBytes(const std::string& bytes);
std::string FileNameBytes(const QString& name);

}  // namespace zorvel
