/*
 * Converts text between the program's 8-bit character set and Qt's UTF-16, and builds Qt fonts
 * from the program's font descriptions. Both conversions share the table kHigh: FromAnsi indexes
 * it by byte and ToAnsi searches it for the character, so each byte survives the trip to QString
 * and back. ToQFont picks the face through FaceFor and lets the sign of the height decide how the
 * pixel size is found.
 */
#include "gui/qt_text.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace zorvel {

namespace {

// 0x80..0x9F of Windows-1252; 0 where the set has no character (kept as the C1 control).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString FaceFor(const std::string& face) {
    if (face == "Arial" || face == "MS Sans Serif" || face == "Helvetica")
        return QStringLiteral("Liberation Sans");
    if (face == "Times New Roman") return QStringLiteral("Liberation Serif");
    if (face == "Courier New") return QStringLiteral("Liberation Mono");
    return QString::fromStdString(face);
}

}  // namespace

QChar FromAnsi(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0) return QChar(kHigh[c - 0x80]);
    return QChar(static_cast<char16_t>(c));
}

QString FromAnsi(std::string_view text) {
    QString s;
    s.reserve(static_cast<qsizetype>(text.size()));
    for (char ch : text) s.append(FromAnsi(static_cast<unsigned char>(ch)));
    return s;
}

std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Works per UTF-16 unit, so a character stored as a surrogate pair becomes two question marks.
    for (QChar q : text) {
        const char16_t u = q.unicode();
        char c = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            c = static_cast<char>(u);
        } else {
            for (std::size_t i = 0; i < kHigh.size(); ++i) {
                // A zero slot stands for its own code: kHigh[1] is 0, so U+0081 matches at i = 1
                // and gives back byte 0x81.
                if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                    c = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        out.push_back(c);
    }
    return out;
}

QFont ToQFont(const Font& font, int defaultPixelSize) {
    QFont f(FaceFor(font.face));
    f.setStyleHint(QFont::SansSerif);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    // Weight 0 counts as unspecified and becomes 400; the clamp keeps other values within the
    // range QFont accepts.
    f.setWeight(
        static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    f.setItalic(font.italic);
    if (font.height < 0) {
        f.setPixelSize(-font.height);
    } else if (font.height == 0) {
        f.setPixelSize(defaultPixelSize);
    } else {
        // A cell height: find the character size whose ascent + descent comes to it.
        f.setPixelSize(font.height);
        const QFontMetrics m(f);
        const int cell = m.ascent() + m.descent();
        if (cell > 0) {
            // Scales the first try by wanted over measured height: 20 wanted and 23 measured gives
            // 20 * 20 / 23 = 17.4, so 17 pixels. The floor of 1 keeps the size valid.
            const double em = font.height * static_cast<double>(font.height) / cell;
            f.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
        }
    }
    return f;
}

}  // namespace zorvel
