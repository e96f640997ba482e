/*
 * Carries graph points between the document's fixed arrays and the rows of the point editor, and
 * judges the texts typed into those rows. Loading stamps each row with the index of its record;
 * storing uses that index to bring back the columns the editor does not show. The resting and
 * action kinds share one set of templates, chosen by FitKind at the public functions. A refused
 * check carries its column and reason, from which the cell message is built.
 */
#include "core/point_editor_rules.h"

#include <algorithm>
#include <cmath>

#include "core/dialog_rules.h"

namespace zorvel {

namespace {

// Keeps a count from the document usable as a loop bound over the array: -3 reads as 0, and a
// count above kMaxPoints as kMaxPoints.
int HeldCount(std::int32_t count) {
    return std::clamp(static_cast<int>(count), 0, kMaxPoints);
}

// The record is taken by value and only three fields are replaced, so the trial and report columns
// of the base record pass through.
RestingPoint WithValues(RestingPoint p, const PointRow& row) {
    p.ko = row.x;
    p.vexp = row.v;
    p.sem = row.sem;
    return p;
}
ActionPoint WithValues(ActionPoint p, const PointRow& row) {
    p.nao = row.x;
    p.vexp = row.v;
    p.sem = row.sem;
    return p;
}

template <typename Record, std::size_t N>
void Store(std::array<Record, N>& points, std::int32_t& count, const std::vector<PointRow>& rows) {
    // Rows may come back in another order, so bases are read from a snapshot. With sources 1 and
    // 0, writing slot 0 in place would destroy record 0 before slot 1 could copy it.
    const std::array<Record, N> before = points;
    const int n = std::min(static_cast<int>(rows.size()), kMaxPoints);
    for (int i = 0; i < n; ++i) {
        const PointRow& row = rows[static_cast<std::size_t>(i)];
        // A source outside the array, such as the -1 of a new row, falls back to Record{}, whose
        // braces zero all the fields; the point structs have no initialisers of their own.
        const bool known = row.source >= 0 && row.source < kMaxPoints;
        const Record base = known ? before[static_cast<std::size_t>(row.source)] : Record{};
        points[static_cast<std::size_t>(i)] = WithValues(base, row);
    }
    // Slots from n onward keep their old contents; the count alone says which records are live.
    count = n;
}

// Ascending by concentration; a NaN sorts after every number.
bool ConcentrationBefore(double a, double b) {
    // Testing a first makes two NaNs equivalent, as the strict weak ordering of stable_sort
    // requires.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

template <typename Record, std::size_t N, typename Key>
void Sort(std::array<Record, N>& points, std::int32_t count, Key key) {
    const int n = HeldCount(count);
    if (n < 2) return;
    // Whole records move, so the hidden columns stay with their point, and points of equal
    // concentration keep their relative order.
    std::stable_sort(points.begin(), points.begin() + n, [&](const Record& a, const Record& b) {
        return ConcentrationBefore(key(a), key(b));
    });
}

}  // namespace

std::vector<PointRow> LoadPointRows(const Document& doc, FitKind kind) {
    if (kind == FitKind::Resting) {
        std::vector<PointRow> rows;
        const int n = HeldCount(doc.restingGraph.pointCount);
        for (int i = 0; i < n; ++i) {
            const RestingPoint& p = doc.restingGraph.points[static_cast<std::size_t>(i)];
            rows.push_back({p.ko, p.vexp, p.sem, i});
        }
        return rows;
    }
    std::vector<PointRow> rows;
    const int n = HeldCount(doc.actionGraph.pointCount);
    for (int i = 0; i < n; ++i) {
        const ActionPoint& p = doc.actionGraph.points[static_cast<std::size_t>(i)];
        rows.push_back({p.nao, p.vexp, p.sem, i});
    }
    return rows;
}

void StorePointRows(Document& doc, FitKind kind, const std::vector<PointRow>& rows) {
    if (kind == FitKind::Resting) {
        Store(doc.restingGraph.points, doc.restingGraph.pointCount, rows);
    } else {
        Store(doc.actionGraph.points, doc.actionGraph.pointCount, rows);
    }
}

void SortPointsByConcentration(Document& doc, FitKind kind) {
    if (kind == FitKind::Resting) {
        Sort(doc.restingGraph.points, doc.restingGraph.pointCount,
             [](const RestingPoint& p) { return p.ko; });
    } else {
        Sort(doc.actionGraph.points, doc.actionGraph.pointCount,
             [](const ActionPoint& p) { return p.nao; });
    }
}

double PointXMax(FitKind kind) {
    return kind == FitKind::Resting ? kRestingPointXMax : kActionPointXMax;
}

PointCheck CheckPointTexts(FitKind kind, const std::string& x, const std::string& v,
                           const std::string& sem) {
    PointCheck check;
    struct Field {
        const std::string& text;
        double low;
        double high;
        bool lowRefused;
        PointColumn column;
        double* out;
    };
    // The array order is the order of checking, so the leftmost bad cell is reported. Only the
    // concentration refuses its lower limit: 0 is out for x but allowed for the SEM.
    const Field fields[3] = {
        {x, kPointXMin, PointXMax(kind), true, PointColumn::X, &check.row.x},
        {v, kPointVMin, kPointVMax, false, PointColumn::V, &check.row.v},
        {sem, kPointSemMin, kPointSemMax, false, PointColumn::Sem, &check.row.sem},
    };
    for (const Field& f : fields) {
        const std::optional<double> value = ParseDialogNumber(f.text);
        // Set before parsing so that either refusal below names its column. The row is complete
        // only when accepted is true; after a refusal it holds just the columns already passed.
        check.column = f.column;
        if (!value) {
            check.message = kNotANumberMessage;
            return check;
        }
        if (*value < f.low || (f.lowRefused && *value == f.low) || *value > f.high) {
            check.message = RangeMessage(f.low, f.high);
            return check;
        }
        *f.out = *value;
    }
    check.accepted = true;
    return check;
}

// Empty text counts as blank too, since the search then finds nothing, and tabs are treated like
// spaces.
bool IsBlankPointRow(const std::string& x, const std::string& v, const std::string& sem) {
    const auto blank = [](const std::string& text) {
        return text.find_first_not_of(" \t") == std::string::npos;
    };
    return blank(x) && blank(v) && blank(sem);
}

// The row index counts from 0, so row 2 of a resting table gives "Row 3, [K]o (mM):" with the
// reason on the next line.
std::string PointCellMessage(FitKind kind, int row, const PointCheck& check) {
    const char* head = check.column == PointColumn::X   ? PointEditorXHead(kind)
                       : check.column == PointColumn::V ? kPointEditorVHead
                                                        : kPointEditorSemHead;
    return "Row " + std::to_string(row + 1) + ", " + head + ":\n" + check.message;
}

const char* PointEditorCaption(FitKind kind) {
    return kind == FitKind::Resting ? kPointEditorRestingCaption : kPointEditorActionCaption;
}

const char* PointEditorXHead(FitKind kind) {
    return kind == FitKind::Resting ? "[K]o (mM)" : "[Na]o (mM)";
}

std::string FormatPointValue(double value) {
    return FormatDialogNumber(value);
}

}  // namespace zorvel
