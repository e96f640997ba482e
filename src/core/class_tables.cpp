/*
 * Turns documents into rows for the class-wide tables: one row per result group, and one row per
 * curve fit. Group rows pass through VisitGroupRows, which fixes the column order and sends each
 * field to a sink, so the in-memory and CSV forms cannot drift apart. Fits take two steps,
 * SummariseFit to gather the figures and FitRow to format them. Median works on plain numbers and
 * needs no document.
 */
#include "core/class_tables.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/csv.h"
#include "core/document.h"
#include "core/ionic_model.h"

namespace zorvel {

namespace {

// A missing value becomes an empty field, which keeps it distinct from a real 0.
std::string Optional(const std::optional<double>& value) {
    return value ? ShortestNumber(*value) : std::string();
}

}  // namespace

// Group rows and fit rows both take the name from here, so the two tables can be matched on it.
const char* ExperimentName(FitKind kind) {
    return kind == FitKind::Resting ? "resting" : "action";
}

namespace {

// Both forms of the group rows come from one walk over the results: cells for the pages and
// tests, and CSV text appended straight to the output for the tool's long tables.
class CellSink {
public:
    explicit CellSink(std::vector<TableRow>& rows) : m_rows(rows) {}
    // Each field is added to the last row, so this must run before any of them.
    void BeginRow() { m_rows.emplace_back().reserve(kGroupColumns.size()); }
    void Text(std::string_view text) { m_rows.back().emplace_back(text); }
    void Number(double v) { m_rows.back().push_back(ShortestNumber(v)); }
    void Integer(long long v) { m_rows.back().push_back(std::to_string(v)); }
    void Empty() { m_rows.back().emplace_back(); }
    void EndRow() {}

private:
    std::vector<TableRow>& m_rows;
};

class CsvSink {
public:
    explicit CsvSink(std::string& out) : m_out(out) {}
    void BeginRow() { m_first = true; }
    void Text(std::string_view text) {
        Separate();
        AppendCsvField(m_out, text);
    }
    void Number(double v) {
        Separate();
        AppendShortestNumber(m_out, v);
    }
    void Integer(long long v) {
        Separate();
        m_out += std::to_string(v);
    }
    // An empty field still needs its separator, otherwise later values would slide one column to
    // the left.
    void Empty() { Separate(); }
    void EndRow() { m_out += "\r\n"; }

private:
    // Puts a comma before every field except the first of a row; BeginRow sets the flag again for
    // the next row.
    void Separate() {
        if (!m_first) m_out.push_back(',');
        m_first = false;
    }
    std::string& m_out;
    bool m_first = true;
};

// Both loops must send the same 13 fields in the same order, so a new column has to be added to
// each. The sink is a template parameter: any class with these methods fits, without virtual
// calls.
template <typename Sink>
void VisitGroupRows(const std::string& file, const Document& doc, Sink& sink) {
    const std::int32_t id = doc.prefs.computerId;
    long long group = 0;
    for (const auto& r : doc.resting.results) {
        sink.BeginRow();
        sink.Text(file);
        sink.Integer(id);
        sink.Text(ExperimentName(FitKind::Resting));
        sink.Integer(++group);
        sink.Number(r->ko);
        sink.Number(r->nao);
        // Resting results have no choline or vah figure, so those two columns are left empty to
        // keep the rest aligned with the action rows.
        sink.Empty();
        sink.Number(r->vm);
        sink.Number(r->sem);
        sink.Integer(r->n);
        sink.Empty();
        sink.Number(r->ek);
        sink.Number(r->ena);
        sink.EndRow();
    }
    // Numbering starts again at 1, so a group is identified only together with its experiment
    // name.
    group = 0;
    for (const auto& r : doc.action.results) {
        sink.BeginRow();
        sink.Text(file);
        sink.Integer(id);
        sink.Text(ExperimentName(FitKind::Action));
        sink.Integer(++group);
        // Action results carry no Ko of their own; the constant fills the column.
        sink.Number(ionic::kActionKo);
        sink.Number(r->nao);
        sink.Number(r->cholo);
        sink.Number(r->vap);
        sink.Number(r->sem);
        sink.Integer(r->n);
        sink.Number(r->vah);
        sink.Number(r->ek);
        sink.Number(r->ena);
        sink.EndRow();
    }
}

}  // namespace

std::vector<TableRow> GroupRows(const std::string& file, const Document& doc) {
    std::vector<TableRow> rows;
    rows.reserve(doc.resting.results.size() + doc.action.results.size());
    CellSink sink(rows);
    VisitGroupRows(file, doc, sink);
    return rows;
}

// Appends to what is already in the text and writes no heading, so several documents can follow
// one another in one table.
void AppendGroupCsv(std::string& out, const std::string& file, const Document& doc) {
    CsvSink sink(out);
    VisitGroupRows(file, doc, sink);
}

FitSummary SummariseFit(const Document& doc, FitKind kind) {
    const bool resting = kind == FitKind::Resting;
    const RecordList<CurveFitTrial>& trials =
        resting ? doc.restingGraph.trials : doc.actionGraph.trials;
    FitSummary fit;
    fit.kind = kind;
    // The count comes from the document, so it is forced into 0..kMaxPoints before being reported.
    fit.points = std::clamp(resting ? doc.restingGraph.pointCount : doc.actionGraph.pointCount, 0,
                            kMaxPoints);
    fit.trials = static_cast<int>(trials.size());
    fit.allowSem = doc.prefs.allowForSem != 0;
    // With no best trial, bestP and bestScore stay unset and FitRow leaves their fields empty. The
    // same SEM setting goes into choosing, scoring and the optimum, so that the two scores can be
    // compared.
    if (const CurveFitTrial* best = BestTrial(trials, fit.allowSem)) {
        fit.bestP = best->p;
        fit.bestScore = TrialScore(*best, fit.allowSem);
    }
    fit.optimum = FindOptimumRatio(doc, kind, fit.allowSem);
    return fit;
}

std::vector<std::string> FitRow(const std::string& file, std::int32_t computerId,
                                const FitSummary& fit) {
    return {file,
            std::to_string(computerId),
            ExperimentName(fit.kind),
            std::to_string(fit.points),
            std::to_string(fit.trials),
            fit.allowSem ? "1" : "0",
            Optional(fit.bestP),
            Optional(fit.bestScore),
            fit.optimum ? ShortestNumber(fit.optimum->p) : std::string(),
            fit.optimum ? ShortestNumber(fit.optimum->score) : std::string()};
}

// Takes its own copy because the selection below reorders the values.
std::optional<double> Median(std::vector<double> values) {
    // NaN has no place in an ordering and would break nth_element, so it is dropped first; a list
    // of nothing but NaN counts as empty.
    std::erase_if(values, [](double v) { return std::isnan(v); });
    if (values.empty()) return std::nullopt;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid),
                     values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    // For an even count the lower middle value is the largest of the front part, which nth_element
    // left unsorted: 1, 9, 3, 5 gives upper 5, lower 3 and median 4.
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    // Halving the difference avoids the overflow that adding two huge values of the same sign
    // could cause.
    return lower + (upper - lower) / 2.0;
}

}  // namespace zorvel
