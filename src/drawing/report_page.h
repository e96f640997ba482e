#pragma once

#include <memory>
#include <optional>

#include "core/report_contents.h"
#include "drawing/display_page.h"
#include "drawing/report_layout.h"

namespace zorvel {

// A report page (m_view modes 6 to 9): the report's title, a framed white area holding the
// report's lines from the scroll position on, a scroll bar by whole lines, and the "Menu" and
// "Return from Report" buttons (both handled by the m_view). The lines are rebuilt from the
// m_document at every drawing, so the page always shows the current work.
//
// Printed, the report has no title, frame, buttons or background: black lines inside 5 %
// margins, breaking into as many printer pages as it needs by itself.
class ReportPage : public DisplayPage {
public:
    ReportPage(ViewHost* m_view, ReportKind kind);
    ~ReportPage() override;

    void Draw(Surface& surface) override;
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar) override;
    void OnDocumentReplaced() override;
    std::string AccessibleTitle() const override;
    std::vector<ReadablePart> ReadableParts() override;

    ReportKind Kind() const { return m_kind; }
    // Index of the first report line shown on the screen.
    int ScrollPosition() const { return m_scrollPosition; }
    // The lines, the area and the m_layout of the last drawing (screen or printer).
    const ReportLines& Lines() const { return m_lines; }
    const Rect& ReportArea() const { return m_area; }
    int TitleBottom() const { return m_titleBottom; }
    const report::ReportPlan& Plan() const { return m_plan; }

private:
    void DrawTitle(Surface& surface, int m_width, int top);
    std::vector<report::LineBox> MeasureLines(Surface& surface) const;
    void DrawPlacement(Surface& surface, const report::Placement& placement);
    void PlaceControls(const report::ScreenLayout& m_layout);

    ReportKind m_kind;
    ReportLines m_lines;
    int m_scrollPosition = 0;
    Rect m_area{};
    int m_titleBottom = 0;
    report::ReportPlan m_plan{};
    PageButton* m_menuButton = nullptr;
    PageButton* m_returnButton = nullptr;
};

// The report of a m_view mode (6..9); none for the other modes.
std::optional<ReportKind> ReportKindOfMode(int mode);

// The report page of m_view mode 6..9 (null for the other modes).
std::unique_ptr<DisplayPage> CreateReportPage(int mode, ViewHost& m_view);

namespace report {
inline constexpr char kMenuCaption[] = "Menu";
inline constexpr char kReturnCaption[] = "Return from Report";
}  // namespace report

}  // namespace zorvel
