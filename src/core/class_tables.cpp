#include "core/class_tables.h"

#include <algorithm>
#include <cmath>

#include "core/csv.h"
#include "core/document.h"
#include "core/ionic_model.h"

namespace zorvel {

namespace {

std::string Optional(const std::optional<double>& value) {
    return value ? ShortestNumber(*value) : std::string();
}

}  // namespace

const char* ExperimentName(FitKind kind) {
    return kind == FitKind::Resting ? "resting" : "action";
}

std::vector<TableRow> GroupRows(const std::string& file, const Document& doc) {
    std::vector<TableRow> rows;
    rows.reserve(doc.resting.results.size() + doc.action.results.size());
    const std::string id = std::to_string(doc.prefs.computerId);
    int group = 0;
    for (const auto& r : doc.resting.results) {
        rows.push_back({file, id, ExperimentName(FitKind::Resting), std::to_string(++group),
                        ShortestNumber(r->ko), ShortestNumber(r->nao), std::string(),
                        ShortestNumber(r->vm), ShortestNumber(r->sem), std::to_string(r->n),
                        std::string(), ShortestNumber(r->ek), ShortestNumber(r->ena)});
    }
    group = 0;
    for (const auto& r : doc.action.results) {
        rows.push_back({file, id, ExperimentName(FitKind::Action), std::to_string(++group),
                        ShortestNumber(ionic::kActionKo), ShortestNumber(r->nao),
                        ShortestNumber(r->cholo), ShortestNumber(r->vap), ShortestNumber(r->sem),
                        std::to_string(r->n), ShortestNumber(r->vah), ShortestNumber(r->ek),
                        ShortestNumber(r->ena)});
    }
    return rows;
}

FitSummary SummariseFit(const Document& doc, FitKind kind) {
    const bool resting = kind == FitKind::Resting;
    const RecordList<CurveFitTrial>& trials =
        resting ? doc.restingGraph.trials : doc.actionGraph.trials;
    FitSummary fit;
    fit.kind = kind;
    fit.points = std::clamp(resting ? doc.restingGraph.pointCount : doc.actionGraph.pointCount, 0,
                            kMaxPoints);
    fit.trials = static_cast<int>(trials.size());
    fit.allowSem = doc.prefs.allowForSem != 0;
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

std::optional<double> Median(std::vector<double> values) {
    std::erase_if(values, [](double v) { return std::isnan(v); });
    if (values.empty()) return std::nullopt;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid),
                     values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    return lower + (upper - lower) / 2.0;
}

}  // namespace zorvel
