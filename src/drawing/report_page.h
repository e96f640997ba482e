#pragma once

#include <memory>
#include <optional>

#include "drawing/display_page.h"
#include "core/report_contents.h"
#include "drawing/report_layout.h"

namespace zorvel {

// A report page (view modes 6 to 9): the report's title, a framed white area holding the
// report's lines from the scroll position on, a scroll bar by whole lines, and the "Menu" and
// "Return from Report" buttons (both handled by the view). The lines are rebuilt from the
// document at every drawing, so the page always shows the current work.
//
// Printed, the report has no title, frame, buttons or background: black lines inside 5 %
// margins, breaking into as many printer pages as it needs by itself.
class CReportPage : public CDisplayPage {
public:
    CReportPage(ViewHost* view, ReportKind kind);
    ~CReportPage() override;

    void Draw(Surface& surface) override;
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar) override;

    ReportKind Kind() const { return kind_; }
    // Index of the first report line shown on the screen.
    int ScrollPosition() const { return scrollPosition_; }
    // The lines, the area and the layout of the last drawing (screen or printer).
    const ReportLines& Lines() const { return lines_; }
    const Rect& ReportArea() const { return area_; }
    int TitleBottom() const { return titleBottom_; }
    const report::ReportPlan& Plan() const { return plan_; }

private:
    void DrawTitle(Surface& surface, int width, int top);
    std::vector<report::LineBox> MeasureLines(Surface& surface) const;
    void DrawPlacement(Surface& surface, const report::Placement& placement);
    void PlaceControls(const report::ScreenLayout& layout);

    ReportKind kind_;
    ReportLines lines_;
    int scrollPosition_ = 0;
    Rect area_{};
    int titleBottom_ = 0;
    report::ReportPlan plan_{};
    PageButton* menuButton_ = nullptr;
    PageButton* returnButton_ = nullptr;
};

// The report of a view mode (6..9); none for the other modes.
std::optional<ReportKind> ReportKindOfMode(int mode);

// The report page of view mode 6..9 (null for the other modes).
std::unique_ptr<CDisplayPage> CreateReportPage(int mode, ViewHost& view);

namespace report {
inline constexpr char kMenuCaption[] = "Menu";
inline constexpr char kReturnCaption[] = "Return from Report";
}  // namespace report

}  // namespace zorvel
