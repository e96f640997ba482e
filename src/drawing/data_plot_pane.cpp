#include "drawing/data_plot_pane.h"

#include <algorithm>
#include <vector>

#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "core/document.h"
#include "drawing/data_plot_layout.h"
#include "drawing/graph_page_dialogs.h"
#include "core/point_editor_rules.h"
#include "drawing/fonts.h"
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
    samples.reserve(curve.size());
    for (const CurvePoint& p : curve) {
        samples.push_back({p.x, ideal ? p.Eeq : p.Vghk});
    }
    return samples;
}

void DrawPolyline(Surface& surface, const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    surface.MoveTo(points.front().x, points.front().y);
    for (const PixelPoint& p : points) {
        surface.LineTo(p.x, p.y);
    }
}

}  // namespace

CDataPlotPane::CDataPlotPane(ViewHost* viewHost) : CGraphPane(viewHost) {
    xMin = 1.0F;
    xMax = 200.0F;
    xLog = 1;
}

CDataPlotPane::CDataPlotPane(ViewHost* viewHost, FitKind kind) : CDataPlotPane(viewHost) {
    kind_ = kind;
}

std::string CDataPlotPane::DataTitle() const {
    return kind_ ? DataPlotStyleOf(*kind_).title : kDataPlotBaseTitle;
}

std::string CDataPlotPane::IdealCurveLabel() const {
    return kind_ ? DataPlotStyleOf(*kind_).idealCurveLabel : kIdealCurveBaseLabel;
}

bool CDataPlotPane::FitDone() const {
    if (!kind_ || document == nullptr) return false;
    return (*kind_ == FitKind::Resting ? document->m_bRestFitDone : document->m_bActionFitDone) !=
           0;
}

std::span<const CurvePoint> CDataPlotPane::Curve() const {
    if (!kind_ || document == nullptr) return {};
    const bool resting = *kind_ == FitKind::Resting;
    const int count =
        std::clamp(static_cast<int>(resting ? document->m_nRestCurve : document->m_nActionCurve), 0,
                   kMaxCurvePoints);
    const CurvePoint* first =
        resting ? document->m_RestCurve.data() : document->m_ActionCurve.data();
    return {first, static_cast<std::size_t>(count)};
}

// --- Editing the points ------------------------------------------------------------------------

void CDataPlotPane::OnEditData() {
    if (!kind_ || document == nullptr || dialogs_ == nullptr) return;
    std::vector<PointRow> rows = LoadPointRows(*document, *kind_);
    if (dialogs_->EditPoints(*kind_, rows)) {
        StorePointRows(*document, *kind_, rows);
    }
    SortPointsByConcentration(*document, *kind_);
    if (view != nullptr) view->Invalidate();
}

// --- Drawing steps -------------------------------------------------------------------------------

void CDataPlotPane::PrepareLimits() {
    if (!kind_) return;
    const DataPlotStyle& style = DataPlotStyleOf(*kind_);
    xMin = style.xMin;
    xMax = style.xMax;
    yMin = style.yMin;
    yMax = style.yMax;
}

void CDataPlotPane::DrawFrameAndGrid(Surface& surface) {
    const int ch = CharHeight();
    surface.SetTextAlign(kAlignCentreTop);
    DrawFrame(surface, brushHollow);
    surface.SelectPen(penLightGray);
    DrawXGrid(surface);
    if (xLog != 0) DrawCentredLabels(surface, DecadeLabels(layout, ch));
    if (yLog != 0) {
        DrawLogYGrid(surface);
    } else {
        // The potential lines carry their labels.
        surface.SetTextAlign(kAlignCentreTop);
        for (const PotentialLine& line : PotentialLines(layout)) {
            surface.MoveTo(layout.left + 1, line.y);
            surface.LineTo(layout.right, line.y);
            const CentredLabel label = PotentialLineLabel(layout, line, ch);
            surface.TextOut(label.x, label.y, label.text);
        }
    }
    surface.SelectPen(penBlack);
}

void CDataPlotPane::DrawYLabels(Surface& surface) {
    const int ch = CharHeight();
    DrawCentredLabels(surface, DataPlotYLabels(layout, ch, DataTitle()));
    const int rawWidth = surface.GetTextExtent(kPotentialAxisName).cx;
    surface.SetTextColour(kBlue);
    DrawMarkedText(surface, kPotentialAxisName,
                   ToRect(PotentialAxisNameRect(layout, ch, rawWidth)));
    surface.SetTextColour(kBlack);
    surface.SelectFont(fontNormal);
}

void CDataPlotPane::DrawXLabels(Surface& surface) {
    if (!kind_) {
        CGraphPane::DrawXLabels(surface);
        return;
    }
    const DataPlotStyle& style = DataPlotStyleOf(*kind_);
    const int ch = CharHeight();
    DrawCentredLabels(surface, ConcentrationLimitLabels(layout, ch));
    const Size extent = surface.GetTextExtent(style.xAxisName);
    surface.SetTextColour(kBlue);
    DrawMarkedText(surface, style.xAxisName,
                   ToRect(ConcentrationAxisNameRect(layout, style, ch, extent.cx, extent.cy)));
    surface.SetTextColour(kBlack);
}

void CDataPlotPane::DrawData(Surface& surface) {
    if (!kind_ || document == nullptr) return;
    if (FitDone()) DrawTrialCurve(surface);
    const int r = SymbolRadius(width);
    surface.SelectPen(penBlack);
    for (const PointRow& p : LoadPointRows(*document, *kind_)) {
        const PointMark m = MarkPoint(layout, p.x, p.v, p.sem);
        const Brush previous = surface.SelectBrush(brushBlack);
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

void CDataPlotPane::DrawTrialCurve(Surface& surface) {
    if (!kind_) return;
    DrawCurve(surface, FitDone(), Curve());
}

void CDataPlotPane::DrawCurve(Surface& surface, bool show, std::span<const CurvePoint> curve) {
    if (!show) return;
    const Pen previous = surface.SelectPen(penRed);
    DrawPolyline(surface, CurvePolyline(layout, Samples(curve, false)));
    surface.SelectPen(previous);
}

// --- The ideal curve, outside a paint ------------------------------------------------------------

void CDataPlotPane::ShowIdealCurveNow(Surface& surface) {
    if (!kind_) return;
    DrawIdealCurveOnScreen(surface, FitDone(), Curve());
}

void CDataPlotPane::DrawIdealCurveOnScreen(Surface& surface, bool show,
                                           std::span<const CurvePoint> curve) {
    // A pane never drawn on the screen has no place to draw in.
    if (!show || screenRect.IsEmpty()) return;
    const Point previousOrg = surface.SetWindowOrg({-screenRect.left, -screenRect.top});
    // The main frame's button font, Arial 10 pt.
    const Font previousFont = surface.SelectFont(ArialFont(10, surface.LogPixelsY()));
    const BackgroundMode previousMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    const Colour previousColour = surface.SetTextColour(kBlue);
    const TextMetrics tm = surface.GetTextMetrics();
    const std::string label = IdealCurveLabel();
    DrawMarkedText(
        surface, label,
        ToRect(IdealCurveLabelRect(screenLayout, label, tm.tmAveCharWidth, tm.tmHeight)));
    const Pen previousPen = surface.SelectPen(penBlueDot);
    DrawPolyline(surface, CurvePolyline(screenLayout, Samples(curve, true)));
    surface.SelectPen(previousPen);
    surface.SetTextColour(previousColour);
    surface.SetBackgroundMode(previousMode);
    surface.SelectFont(previousFont);
    surface.SetWindowOrg(previousOrg);
}

}  // namespace zorvel
