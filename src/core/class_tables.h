#pragma once

// The instructor's tables of a class: one row per recorded group of each student's document,
// and one row per document and graph marking the student's best trial against the best
// possible fit. Cells are texts as a spreadsheet gets them (numbers in shortest round-trip
// form, empty where a value does not apply).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/curve_fit.h"

namespace zorvel {

class Document;

using TableRow = std::vector<std::string>;

inline constexpr std::array<const char*, 13> kGroupColumns = {
    "file",         "computer_id", "experiment", "group",  "ko_mM", "nao_mM", "cholo_mM",
    "potential_mV", "sem_mV",      "n",          "ahp_mV", "ek_mV", "ena_mV"};

inline constexpr std::array<const char*, 10> kFitColumns = {
    "file",      "computer_id", "experiment", "points",    "trials",
    "allow_sem", "best_p",      "best_score", "optimum_p", "optimum_score"};

// "resting" or "action".
const char* ExperimentName(FitKind kind);

// The header row of a table.
template <std::size_t N>
TableRow HeaderRow(const std::array<const char*, N>& columns) {
    return TableRow(columns.begin(), columns.end());
}

// The recorded groups of one document, `file` being its path as given: the resting results,
// then the action results, each numbered from 1 within its experiment. An action row has
// [K]o 5 and its choline and after-hyperpolarisation filled; a resting row leaves them empty.
std::vector<TableRow> GroupRows(const std::string& file, const Document& doc);
// The same rows as CSV records (RFC 4180, as csv.h writes them) appended to `out`.
void AppendGroupCsv(std::string& out, const std::string& file, const Document& doc);

// How one graph of a document was fitted.
struct FitSummary {
    FitKind kind = FitKind::Resting;
    int points = 0;
    int trials = 0;
    bool allowSem = false;
    // The best trial as the trials table picks it, with the document's "Allow for SEM", and
    // its score; none without trials.
    std::optional<double> bestP;
    std::optional<double> bestScore;
    // The ratio with the smallest score of that kind over the graph's points; none without
    // points.
    std::optional<OptimumFit> optimum;
};

FitSummary SummariseFit(const Document& doc, FitKind kind);

std::vector<std::string> FitRow(const std::string& file, std::int32_t computerId,
                                const FitSummary& fit);

// The middle value (the mean of the two middle values of an even count); none when empty.
// Values that are not numbers are left out.
std::optional<double> Median(std::vector<double> values);

}  // namespace zorvel
