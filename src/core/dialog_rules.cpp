/*
 * Supplies the texts, limits and input checks for dialogs that ask for a concentration. The kind
 * of experiment picks the ion, the captions and the permitted range, and a document's present
 * value is proposed only while it lies in that range. Typed text is first parsed against a fixed
 * grammar and then compared with the limits; the outcome carries either the accepted number or the
 * message to show. The functions keep no state between calls.
 */
#include "core/dialog_rules.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/document.h"
#include "core/ionic_model.h"
#include "core/number_format.h"

namespace zorvel {

const char kStartIntroText[] =
    "The following exercise simulates the measurement of membrane potentials across an "
    "excitable cell membrane.\nAs in the Introduction, selectivity arises by virtue of the "
    "presence of selective ion channels within the membrane.\nThese measurements illustrate "
    "the point that given different concentrations of ions on either side of a selective "
    "membrane, a non-zero membrane potential will be developed.\nFor resting potentials, its "
    "magnitude will be especially sensitive to the external K\201+ concentration. However, "
    "for action potentials, the magnitude of its peak will strongly depend on the external "
    "Na\201+ concentration.\n";

ValueRange ExperimentRange(ExperimentKind kind) {
    if (kind == ExperimentKind::Resting) {
        return {ionic::kRestKoMin, ionic::kRestKoMax};
    }
    return {ionic::kActionNaoMin, ionic::kActionNaoMax};
}

// Both limits count as inside; a value beyond either one is replaced by the lower limit, not by
// the nearer one.
double ProposedValue(ExperimentKind kind, const Document& doc) {
    const ValueRange range = ExperimentRange(kind);
    const double current = kind == ExperimentKind::Resting ? doc.resting.ko : doc.action.nao;
    // Written so that a NaN read from a file is out of range too.
    if (current >= range.low && current <= range.high) {
        return current;
    }
    return range.low;
}

namespace {}  // namespace

std::string FormatPrompt(ExperimentKind kind, double low, double high) {
    const std::string ion = kind == ExperimentKind::Resting ? "[K]" : "[Na]";
    return "Enter the value of " + ion + "\200o in mM (Values between " + FormatFixed(low, 1) +
           " and " + FormatFixed(high, 1) + ") :";
}

const char* StartDialogCaption(ExperimentKind kind) {
    return kind == ExperimentKind::Resting ? kStartRestingCaption : kStartActionCaption;
}

const char* ConcentrationDialogCaption(ExperimentKind kind) {
    return kind == ExperimentKind::Resting ? kPotassiumCaption : kSodiumCaption;
}

// At most 15 significant digits with trailing zeros dropped, so 150.0 gives "150" and 0.1 gives
// "0.1"; such text is far shorter than the buffer.
std::string FormatDialogNumber(double value) {  // "%.15g"
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return std::string(text, result.ptr);
}

std::string RangeMessage(double low, double high) {
    return "Please enter a number between " + FormatDialogNumber(low) + " and " +
           FormatDialogNumber(high) + ".";
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The grammar is checked by hand before from_chars runs, because from_chars alone would also take
// "inf" and "nan" and would stop quietly at trailing text.
std::optional<double> ParseDialogNumber(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    // [sign] digits [. digits] [e [sign] digits], with at least one mantissa digit.
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The conversion starts after the sign, since from_chars refuses a leading '+'; the minus is
    // put back at the end, so " -1.5e2 " is read as 150 and returned as -150.
    const std::size_t mantissa = i;
    int digits = 0;
    while (i < end && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, while an empty text, "-"
    // and "." do not.
    if (digits == 0) {
        return std::nullopt;
    }
    // Remembered because from_chars reports overflow and underflow with the same code and leaves
    // the value untouched: "1e999" becomes infinity, "1e-999" becomes 0.
    bool exponentNegative = false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // The scan must reach the end of the trimmed text, so "12 mM" and "1,5" are refused rather
    // than cut short.
    if (i != end) {
        return std::nullopt;
    }
    double value = 0;
    const auto result = std::from_chars(text.data() + mantissa, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Far too large or too small: keep it a number, so the range check speaks.
        value = exponentNegative ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc() || result.ptr != text.data() + end) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

namespace {

bool Within(double value, double low, double high) {
    return value >= low && value <= high;
}

}  // namespace

// A text that is no number reports 0 as its value, whereas a number out of range is returned along
// with the refusal.
ValueCheck CheckConcentrationDialogValue(const std::string& text, double low, double high) {
    const std::optional<double> value = ParseDialogNumber(text);
    if (!value) {
        return {false, 0, kNotANumberMessage};
    }
    if (!Within(*value, low, high)) {
        return {false, *value, RangeMessage(low, high)};
    }
    return {true, *value, {}};
}

// The wide limits are tested first, so a number beyond them gets a message naming those limits;
// only a number within them is held against low and high, whose own message then applies.
ValueCheck CheckStartDialogValue(const std::string& text, double low, double high) {
    ValueCheck wide = CheckConcentrationDialogValue(text, kStartDialogMin, kStartDialogMax);
    if (!wide.accepted) {
        return wide;
    }
    return CheckConcentrationDialogValue(text, low, high);
}

// One unit below the pane's bottom edge, then its horizontal middle in whole units: left 100,
// right 301 and bottom 400 give 401 and 200.
DialogPlacement PlacementUnderPane(int left, int /*top*/, int right, int bottom) {
    return {bottom + 1, (left + right) / 2};
}

}  // namespace zorvel
