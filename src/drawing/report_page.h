#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/report_contents.h"
#include "drawing/display_page.h"
#include "drawing/report_layout.h"

namespace zorvel {

// A report page (m_view modes 6 to 9): the report's title, a framed white area holding the
// report's lines from the scroll position on, a scroll bar by whole lines, and the "Menu" and
// "Return from Report" buttons (both handled by the m_view). Every drawing shows the current
// work: the lines are made again whenever the part of the document they come from changed,
// and only the lines on the screen are drawn.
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
    // The lines from the document, made again only when what they are made from changed.
    void UpdateLines();
    // The lines' boxes on this surface, measured again only when the lines, the surface's
    // resolution or the area changed.
    const std::vector<report::LineBox>& LineBoxes(Surface& surface);
    void DrawPlacement(Surface& surface, const report::Placement& placement);
    void PlaceControls(const report::ScreenLayout& m_layout);

    ReportKind m_kind;
    ReportLines m_lines;
    int m_scrollPosition = 0;
    Rect m_area{};
    int m_titleBottom = 0;
    report::ReportPlan m_plan{};
    // Digest of the document's part the lines were made from, taken after making them.
    std::uint64_t m_linesKey = 0;
    bool m_linesValid = false;
    struct BoxesKey {
        std::uint64_t linesKey = 0;
        bool printer = false;
        int dpiX = 0;
        int dpiY = 0;
        Rect area{};
        friend bool operator==(const BoxesKey&, const BoxesKey&) = default;
    };
    BoxesKey m_boxesKey{};
    bool m_boxesValid = false;
    std::vector<report::LineBox> m_boxes;
    PageButton* m_menuButton = nullptr;
    PageButton* m_returnButton = nullptr;
};

// A digest of everything the report's lines are made from: the preferences, the temperature
// and the results, or the points and the best trial.
std::uint64_t ReportInputsDigest(const Document& doc, ReportKind kind);

// The report of a m_view mode (6..9); none for the other modes.
std::optional<ReportKind> ReportKindOfMode(int mode);

// The report page of m_view mode 6..9 (null for the other modes).
std::unique_ptr<DisplayPage> CreateReportPage(int mode, ViewHost& m_view);

namespace report {
inline constexpr char kMenuCaption[] = "Menu";
inline constexpr char kReturnCaption[] = "Return from Report";
}  // namespace report

}  // namespace zorvel
