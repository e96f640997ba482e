/*
 * Walks a file name in either direction, one UTF-8 sequence or one escape at a time. Both
 * functions share the rule that a byte b outside valid UTF-8 stands as 0xDC00 + b, and Utf8Length
 * decides which bytes need it.
 */
#include "gui/file_names.h"

#include <QStringDecoder>

namespace zorvel {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at `p` (1..4), or 0 when the bytes there are not one.
std::size_t Utf8Length(const unsigned char* p, std::size_t left) {
    const unsigned char c = p[0];
    std::size_t n = 0;
    char32_t min = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else
        return 0;
    if (left < n) return 0;
    // Keeps the lead byte's payload bits: the mask is 0x1F for n = 2, 0x0F for 3 and 0x07 for 4.
    char32_t v = c & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        v = (v << 6) | (p[i] & 0x3F);
    }
    // Overlong forms fall below min: C0 AF gives 0x2F, under 0x80. Encoded surrogates are refused
    // too, so ED B2 80 (U+DC80) is not mistaken for the escape of byte 0x80.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

QString FileNameFromBytes(const std::string& bytes) {
    QString name;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t n = Utf8Length(p + i, bytes.size() - i);
        if (n == 0) {
            // A lone E9 becomes U+DCE9. Only one byte is consumed, so a valid sequence right
            // behind it is still found.
            name += QChar(static_cast<char16_t>(kEscapeBase + p[i]));
            ++i;
        } else {
            name += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(n));
            i += n;
        }
    }
    return name;
}

std::string FileNameBytes(const QString& name) {
    std::string bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(u - kEscapeBase);
            continue;
        }
        qsizetype n = 1;
        // Both halves are converted and skipped together. In D83D DC80 the low half lies in the
        // escape range and would otherwise turn into the byte 0x80.
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name.at(i + 1).unicode())) {
            n = 2;
        }
        bytes += name.mid(i, n).toStdString();
        i += n - 1;
    }
    return bytes;
}

}  // namespace zorvel
