#pragma once

// The instructor's pages of a whole class: for each experiment one semi-logarithmic graph with
// every student's points (mean with SEM bar, a marker and colour per student, a legend by
// computer ID) and the GHK curve at the class's median optimum ratio; then the table of the
// students' fits. Drawn on any surface, page by page (a printer breaks the pages).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/class_tables.h"
#include "core/curve_fit.h"
#include "core/point_editor_rules.h"
#include "drawing/geometry.h"

namespace zorvel {

class Document;
class Surface;

// One student's points on a class graph.
struct ClassStudent {
    std::string label;  // the legend's text: the computer ID
    std::vector<PointRow> points;
};

struct ClassGraph {
    FitKind kind = FitKind::Resting;
    std::vector<ClassStudent> students;
    std::vector<double> optimumRatios;  // of the students with points
    std::optional<double> medianRatio;  // the curve's ratio; none: no curve
    double temperature = 293.16;
};

inline ClassGraph EmptyClassGraph(FitKind kind) {
    ClassGraph graph;
    graph.kind = kind;
    return graph;
}

// Everything the class pages show, gathered from the students' documents.
struct ClassPages {
    ClassGraph resting = EmptyClassGraph(FitKind::Resting);
    ClassGraph action = EmptyClassGraph(FitKind::Action);
    std::vector<TableRow> fitRows;  // the rows of `zorvel-report --fits`, without the header
    std::vector<std::int32_t> computerIds;
    std::vector<double> temperatures;
};

// Adds one student's document (its path as given) to both graphs and the table.
void AddStudent(ClassPages& pages, const std::string& file, const Document& doc);
// Names the students in the legends and takes the medians: of the optimum ratios for each
// curve, and of the documents' temperatures for both.
void FinishClassPages(ClassPages& pages);

// Legend labels by computer ID; a repeated ID gets " (2)", " (3)" ... from its second use on.
std::vector<std::string> ComputerIdLabels(const std::vector<std::int32_t>& ids);

// How the index-th student's points are marked: one of seven shapes and one of ten colours,
// so the first 70 students all differ.
enum class MarkerShape { Disc, Square, TriangleUp, Diamond, TriangleDown, Cross, Plus };
struct ClassMarker {
    MarkerShape shape = MarkerShape::Disc;
    Colour colour{};
    friend bool operator==(const ClassMarker&, const ClassMarker&) = default;
};
ClassMarker MarkerOf(std::size_t index);

inline constexpr char kClassRestingTitle[] = "Resting Potentials of the Class";
inline constexpr char kClassActionTitle[] = "Action Potential Peaks of the Class";
inline constexpr char kClassFitsTitle[] = "Curve Fits of the Class";
inline constexpr char kClassLegendHeading[] = "Computer ID";
// Under the graph: the curve's ratio ("%1.5lf"), or why there is no curve.
inline constexpr char kClassCurveLabel[] = "GHK curve at the class median P\200N\200a / P\200K = ";
inline constexpr char kClassNoCurveLabel[] = "No GHK curve: no student has points on this graph";
inline constexpr char kClassHiddenPoints[] = " point(s) outside the axes not shown";

// Where a graph page puts its parts in a page of width x height below the title.
struct ClassGraphLayout {
    Rect graph;
    Rect legend;
    Rect label;  // the curve's line under the graph
};
ClassGraphLayout ComputeClassGraphLayout(int width, int height, int titleBottom);

// One graph page in the surface's printable area.
void DrawClassGraphPage(Surface& surface, const ClassGraph& graph);
// The table with its header row at the top of every page, as many pages as the rows need;
// each page after the first is started with NewPage. False when a printer could not start one.
bool DrawClassTablePages(Surface& surface, const std::string& title, const TableRow& header,
                         const std::vector<TableRow>& rows);
// The resting page, the action page, then the fits table, each on new pages (a surface that is
// not a printer gets them one over the other). False when a printer could not start a page.
bool DrawClassPages(Surface& surface, const ClassPages& pages);

}  // namespace zorvel
