/*
 * Draws measured potentials against concentration by turning the document's points and curve
 * samples into pixels through the functions of data_plot_layout and sending the results to a
 * Surface. The optional m_kind steers it: it picks the style, the limits and which of the
 * document's two graphs is read, and without it the pane has a frame and base titles but no points
 * or curves. A paint works from m_layout, whereas the ideal curve is added outside a paint from
 * m_screenLayout and m_screenRect. Points are read afresh from the document at each drawing, so an
 * edit needs no more than an invalidated view to appear.
 */
#include "drawing/data_plot_pane.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "core/point_editor_rules.h"
#include "drawing/data_plot_layout.h"
#include "drawing/fonts.h"
#include "drawing/graph_page_dialogs.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {

constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);

Rect ToRect(const PixelRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Potentials of the curve: the trial's prediction or the equilibrium potential.
std::vector<CurveSample> Samples(std::span<const CurvePoint> curve, bool ideal) {
    std::vector<CurveSample> samples;
    // One sample per curve point, in the same order, because CurvePolyline joins neighbours as
    // they come.
    samples.reserve(curve.size());
    for (const CurvePoint& p : curve) {
        samples.push_back({p.x, ideal ? p.eeq : p.vghk});
    }
    return samples;
}

void DrawPolyline(Surface& surface, const std::vector<PixelPoint>& points) {
    // front() on an empty vector is undefined, and a curve with no sample inside the plot gives an
    // empty polyline.
    if (points.empty()) return;
    surface.MoveTo(points.front().x, points.front().y);
    for (const PixelPoint& p : points) {
        surface.LineTo(p.x, p.y);
    }
}

}  // namespace

// Starting limits for a pane without a kind; with a kind, PrepareLimits overwrites xMin and xMax,
// while xLog stays as set here.
DataPlotPane::DataPlotPane(ViewHost* viewHost) : GraphPane(viewHost) {
    xMin = 1.0F;
    xMax = 200.0F;
    xLog = true;
}

DataPlotPane::DataPlotPane(ViewHost* viewHost, FitKind kind) : DataPlotPane(viewHost) {
    m_kind = kind;
}

std::string DataPlotPane::DataTitle() const {
    return m_kind ? DataPlotStyleOf(*m_kind).title : kDataPlotBaseTitle;
}

std::string DataPlotPane::IdealCurveLabel() const {
    return m_kind ? DataPlotStyleOf(*m_kind).idealCurveLabel : kIdealCurveBaseLabel;
}

// Tells whether the document holds a finished fit for this pane's graph. A pane without kind or
// document answers false, which also keeps the trial curve and the ideal curve off.
bool DataPlotPane::FitDone() const {
    if (!m_kind || m_document == nullptr) return false;
    return (*m_kind == FitKind::Resting ? m_document->restingGraph.fitDone
                                        : m_document->actionGraph.fitDone) != 0;
}

// Gives a view into the document's own array, not a copy, so the span must not outlive the
// document or be kept while the curve is recalculated.
std::span<const CurvePoint> DataPlotPane::Curve() const {
    if (!m_kind || m_document == nullptr) return {};
    const bool resting = *m_kind == FitKind::Resting;
    // The stored count is held between 0 and kMaxCurvePoints before it becomes an unsigned size: a
    // count of -1 gives an empty span instead of a huge one.
    const int count = std::clamp(static_cast<int>(resting ? m_document->restingGraph.curveCount
                                                          : m_document->actionGraph.curveCount),
                                 0, kMaxCurvePoints);
    const CurvePoint* first =
        resting ? m_document->restingGraph.curve.data() : m_document->actionGraph.curve.data();
    return {first, static_cast<std::size_t>(count)};
}

// --- Editing the points ------------------------------------------------------------------------

void DataPlotPane::OnEditData() {
    if (!m_kind || m_document == nullptr || m_dialogs == nullptr) return;
    std::vector<PointRow> rows = LoadPointRows(*m_document, *m_kind);
    // The editor works on a copy of the rows, so a cancelled edit leaves the document's values as
    // they were. Sorting and repainting follow in both cases.
    if (m_dialogs->EditPoints(*m_kind, rows)) {
        StorePointRows(*m_document, *m_kind, rows);
    }
    SortPointsByConcentration(*m_document, *m_kind);
    if (m_view != nullptr) m_view->Invalidate();
}

// --- Drawing steps -------------------------------------------------------------------------------

void DataPlotPane::PrepareLimits() {
    if (!m_kind) return;
    const DataPlotStyle& style = DataPlotStyleOf(*m_kind);
    xMin = style.xMin;
    xMax = style.xMax;
    yMin = style.yMin;
    yMax = style.yMax;
}

void DataPlotPane::DrawFrameAndGrid(Surface& surface) {
    const int ch = CharHeight();
    surface.SetTextAlign(kAlignCentreTop);
    DrawFrame(surface, brushHollow);
    surface.SelectPen(penLightGray);
    DrawXGrid(surface);
    // The decade labels rely on the centred alignment set above, as x is the middle of each text.
    if (xLog) DrawCentredLabels(surface, DecadeLabels(m_layout, ch));
    if (yLog) {
        DrawLogYGrid(surface);
    } else {
        // The potential lines carry their labels.
        surface.SetTextAlign(kAlignCentreTop);
        for (const PotentialLine& line : PotentialLines(m_layout)) {
            // Starting one pixel inside the left edge keeps the light grey line off the black
            // frame, which is already drawn.
            surface.MoveTo(m_layout.left + 1, line.y);
            surface.LineTo(m_layout.right, line.y);
            const CentredLabel label = PotentialLineLabel(m_layout, line, ch);
            surface.TextOut(label.x, label.y, label.text);
        }
    }
    // Leaves the black pen selected for the steps that follow, since the grid pen would otherwise
    // carry over.
    surface.SelectPen(penBlack);
}

void DataPlotPane::DrawYLabels(Surface& surface) {
    const int ch = CharHeight();
    const std::vector<CentredLabel> labels = DataPlotYLabels(m_layout, ch, DataTitle());
    DrawCentredLabels(surface, labels);
    // Measured with the mark byte included, as PotentialAxisNameRect expects, although
    // DrawMarkedText does not draw that byte as a letter.
    const int rawWidth = surface.GetTextExtent(kPotentialAxisName).cx;
    PixelRect name = PotentialAxisNameRect(m_layout, ch, rawWidth);
    // Where the lowered letter lies across: after what comes before its mark.
    const std::string_view text = kPotentialAxisName;
    const std::size_t mark = text.find(static_cast<char>(MARK_SUBSCRIPT));
    // The name is moved only if a letter follows the mark and the label list has a second entry,
    // the upper limit label whose width is needed below. Otherwise the default top stands.
    if (mark != std::string_view::npos && mark + 1 < text.size() && labels.size() > 1) {
        // The lowered letter begins where the text before the mark ends: if that text is 9 pixels
        // wide and the name starts at 20, lowLeft is 29, and a letter 8 wide gives a lowRight of
        // 37.
        const int lowLeft = name.left + surface.GetTextExtent(text.substr(0, mark)).cx;
        const int lowRight = lowLeft + surface.GetTextExtent(text.substr(mark + 1, 1)).cx;
        name.top = PotentialAxisNameTop(m_layout, ch, surface.GetTextMetrics(), lowLeft, lowRight,
                                        surface.GetTextExtent(labels[1].text).cx);
    }
    surface.SetTextColour(kBlue);
    DrawMarkedText(surface, kPotentialAxisName, ToRect(name));
    surface.SetTextColour(kBlack);
    // Selects the pane's normal font again after the marked text, so that later labels are
    // measured and drawn in it.
    surface.SelectFont(m_fontNormal);
}

void DataPlotPane::DrawXLabels(Surface& surface) {
    if (!m_kind) {
        GraphPane::DrawXLabels(surface);
        return;
    }
    const DataPlotStyle& style = DataPlotStyleOf(*m_kind);
    const int ch = CharHeight();
    DrawCentredLabels(surface, ConcentrationLimitLabels(m_layout, ch));
    const Size extent = surface.GetTextExtent(style.xAxisName);
    surface.SetTextColour(kBlue);
    DrawMarkedText(surface, style.xAxisName,
                   ToRect(ConcentrationAxisNameRect(m_layout, style, ch, extent.cx, extent.cy)));
    surface.SetTextColour(kBlack);
}

void DataPlotPane::DrawData(Surface& surface) {
    if (!m_kind || m_document == nullptr) return;
    // The curve goes first so that the black discs and bars lie on top of it.
    if (FitDone()) DrawTrialCurve(surface);
    const int r = SymbolRadius(m_width);
    surface.SelectPen(penBlack);
    for (const PointRow& p : LoadPointRows(*m_document, *m_kind)) {
        const PointMark m = MarkPoint(m_layout, p.x, p.v, p.sem);
        const Brush previous = surface.SelectBrush(brushBlack);
        // The box is 2r + 1 wide, an odd number, which puts the point in the middle: x = 100 and r
        // = 3 give 97 to 104. The caps below use the same two ends and so match the disc in width.
        surface.Ellipse(m.x - r, m.y - r, m.x + r + 1, m.y + r + 1);
        surface.SelectBrush(previous);
        surface.MoveTo(m.x - r, m.yLow);
        surface.LineTo(m.x + r + 1, m.yLow);
        surface.MoveTo(m.x - r, m.yHigh);
        surface.LineTo(m.x + r + 1, m.yHigh);
        surface.MoveTo(m.x, m.yLow);
        surface.LineTo(m.x, m.yHigh);
    }
}

void DataPlotPane::DrawTrialCurve(Surface& surface) {
    if (!m_kind) return;
    DrawCurve(surface, FitDone(), Curve());
}

// Plots the vghk potentials in red and gives the surface its former pen back, so DrawData and
// other callers may use it between their own steps.
void DataPlotPane::DrawCurve(Surface& surface, bool show, std::span<const CurvePoint> curve) {
    if (!show) return;
    const Pen previous = surface.SelectPen(penRed);
    DrawPolyline(surface, CurvePolyline(m_layout, Samples(curve, false)));
    surface.SelectPen(previous);
}

// --- The ideal curve, outside a paint ------------------------------------------------------------

void DataPlotPane::ShowIdealCurveNow(Surface& surface) {
    // The ideal curve is tied to a finished fit: until FitDone is true the call draws nothing.
    if (!m_kind) return;
    DrawIdealCurveOnScreen(surface, FitDone(), Curve());
}

void DataPlotPane::DrawIdealCurveOnScreen(Surface& surface, bool show,
                                          std::span<const CurvePoint> curve) {
    // A pane never drawn on the screen has no place to draw in.
    if (!show || m_screenRect.IsEmpty()) return;
    // A negative origin moves the pane's own coordinates to its place in the window: with the pane
    // at (300, 40), a layout point (10, 5) lands at (310, 45). m_screenRect is used because
    // printing replaces m_rect but not this one.
    const Point previousOrg = surface.SetWindowOrg({-m_screenRect.left, -m_screenRect.top});
    // The main frame's button font, Arial 10 pt.
    const Font previousFont = surface.SelectFont(ArialFont(10, surface.LogPixelsY()));
    const BackgroundMode previousMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    const Colour previousColour = surface.SetTextColour(kBlue);
    // The metrics describe the selected font, so they must be read after SelectFont; the label
    // rectangle is computed from them.
    const TextMetrics tm = surface.GetTextMetrics();
    const std::string label = IdealCurveLabel();
    DrawMarkedText(
        surface, label,
        ToRect(IdealCurveLabelRect(m_screenLayout, label, tm.tmAveCharWidth, tm.tmHeight)));
    const Pen previousPen = surface.SelectPen(penBlueDot);
    DrawPolyline(surface, CurvePolyline(m_screenLayout, Samples(curve, true)));
    // Everything changed above is put back, since the surface belongs to the caller and is used on
    // after this call.
    surface.SelectPen(previousPen);
    surface.SetTextColour(previousColour);
    surface.SetBackgroundMode(previousMode);
    surface.SelectFont(previousFont);
    surface.SetWindowOrg(previousOrg);
}

}  // namespace zorvel
