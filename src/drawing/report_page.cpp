#include "drawing/report_page.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "drawing/command_ids.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "core/document.h"
#include "drawing/fonts.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {

// The column pitch of a table row: seven capital A's of the row's font.
constexpr char kColumnPitchText[] = "AAAAAAA";

int PointSize(const ReportLine& line) {
    return std::visit([](const auto& l) { return l.pointSize; }, line);
}

Colour ColourOf(const ReportLine& line) {
    const ReportColour c = std::visit([](const auto& l) { return l.colour; }, line);
    return Rgb(c.r, c.g, c.b);
}

// The line's font for the surface: 10 point is 10 point on the screen and on the printer.
Font LineFont(const ReportLine& line, const Surface& surface) {
    return ArialFont(PointSize(line), surface.LogPixelsY());
}

// Where a paragraph is wrapped: the area narrowed by three average characters on each side.
Rect ParagraphRect(const Rect& area, int aveCharWidth, int top) {
    return Rect{area.left + 3 * aveCharWidth, top, area.right - 3 * aveCharWidth, area.bottom};
}

}  // namespace

CReportPage::CReportPage(ViewHost* viewHost, ReportKind kind)
    : CDisplayPage(viewHost), kind_(kind) {
    CreateScrollBar();
    menuButton_ = &AddButton(report::kMenuCaption, cmd::kMenu);
    returnButton_ = &AddButton(report::kReturnCaption, cmd::kReturnFromReport);
}

CReportPage::~CReportPage() = default;

void CReportPage::Draw(Surface& s) {
    const Pen oldPen = s.SelectPen(penBlack);
    const Brush oldBrush = s.SelectBrush(brushWhite);
    const bool printing = s.IsPrinter();
    int width = 0;
    int height = 0;
    if (printing) {
        const Rect printable = s.PrintableArea();
        width = printable.Width();
        height = printable.Height();
    } else {
        MeasureClient();
        width = clientWidth;
        height = clientHeight;
    }
    s.SetBackgroundMode(BackgroundMode::Transparent);
    CreateFonts(s);
    const Font oldFont = s.SelectFont(fontNormal);
    const Colour oldColour = s.SetTextColour(Rgb(0, 0, 0));

    report::ScreenLayout screen{};
    if (!printing) {
        s.FillRect(Rect{0, 0, width, height}, brushLightCyan);
        s.SelectFont(fontLarge);
        screen = report::ComputeScreenLayout(width, height, s.GetTextMetrics().tmHeight);
        titleBottom_ = screen.titleBottom;
        DrawTitle(s, width, screen.titleTop);
    }

    if (document != nullptr) {
        lines_ = BuildReport(*document, kind_);
    } else {
        lines_.clear();
    }
    const int lineCount = static_cast<int>(lines_.size());
    // A report that became shorter (results cleared) keeps a position inside it.
    if (scrollPosition_ > lineCount) scrollPosition_ = lineCount;

    if (printing) {
        area_ = report::PrintArea(width, height);
    } else {
        area_ = screen.area;
        s.SelectPen(penGray);
        s.SelectBrush(brushWhite);
        s.Rectangle(area_);
    }

    plan_ = report::PlanReport(MeasureLines(s), area_, scrollPosition_, printing);
    int page = 0;
    for (const report::Placement& placement : plan_.placements) {
        if (placement.page > page) {
            // A printer that cannot start another page gets no more lines drawn over this one.
            if (!s.NewPage()) break;
            page = placement.page;
        }
        DrawPlacement(s, placement);
    }

    s.SetTextColour(oldColour);
    s.SelectFont(oldFont);
    s.SelectBrush(oldBrush);
    s.SelectPen(oldPen);
    DeleteFonts();
    if (!printing) PlaceControls(screen);
}

void CReportPage::DrawTitle(Surface& s, int width, int top) {
    const Font previous = s.SelectFont(fontLarge);
    const TextAlign oldAlign = s.SetTextAlign(kAlignCentreTop);
    s.TextOut(width / 2, top, ReportTitle(kind_));
    s.SetTextAlign(oldAlign);
    s.SelectFont(previous);
}

std::vector<report::LineBox> CReportPage::MeasureLines(Surface& s) const {
    std::vector<report::LineBox> boxes;
    boxes.reserve(lines_.size());
    for (const ReportLine& line : lines_) {
        s.SelectFont(LineFont(line, s));
        const TextMetrics tm = s.GetTextMetrics();
        report::LineBox box;
        box.height = tm.tmHeight;
        if (const auto* paragraph = std::get_if<ReportParagraph>(&line)) {
            box.kind = report::LineKind::Paragraph;
            box.wrappedEnds =
                WrapMarkedText(s, paragraph->text, ParagraphRect(area_, tm.tmAveCharWidth, 0))
                    .paragraphEnd;
        } else if (std::holds_alternative<ReportTableRow>(line)) {
            box.kind = report::LineKind::TableRow;
        }
        boxes.push_back(std::move(box));
    }
    return boxes;
}

void CReportPage::DrawPlacement(Surface& s, const report::Placement& placement) {
    const ReportLine& line = lines_[placement.line];
    s.SelectFont(LineFont(line, s));
    s.SetTextColour(s.IsPrinter() ? Rgb(0, 0, 0) : ColourOf(line));
    const TextMetrics tm = s.GetTextMetrics();
    const int y = placement.y;
    const int cellBottom = y + 2 * tm.tmHeight;
    std::visit(
        [&](const auto& l) {
            using Kind = std::decay_t<decltype(l)>;
            if constexpr (std::is_same_v<Kind, ReportTextLine>) {
                // Measured without any byte of 0x80 and above, as the marked drawing does.
                const int w = s.GetTextExtent(StripMarks(l.text)).cx;
                const int x = report::TextLineLeft(area_, w);
                DrawMarkedText(s, l.text, Rect{x, y, area_.right, cellBottom}, 0);
            } else if constexpr (std::is_same_v<Kind, ReportTableRow>) {
                const int pitch = s.GetTextExtent(kColumnPitchText).cx;
                const int x0 = report::TableRowLeft(area_, static_cast<int>(l.cells.size()), pitch);
                int x = x0;
                for (const std::string& cell : l.cells) {
                    DrawMarkedText(s, cell, Rect{x, y, area_.right, cellBottom}, 0);
                    x += pitch;
                }
            } else {
                DrawMarkedText(s, l.text, ParagraphRect(area_, tm.tmAveCharWidth, y),
                               placement.firstWrapped);
            }
        },
        line);
}

void CReportPage::PlaceControls(const report::ScreenLayout& l) {
    const Rect& m = l.menuButton;
    const Rect& r = l.returnButton;
    PlaceButton(*menuButton_, m.left, m.top, m.Width(), m.Height());
    PlaceButton(*returnButton_, r.left, r.top, r.Width(), r.Height());
    if (scrollBar) {
        scrollBar->Move(l.scrollBar);
        scrollBar->SetRange(0, static_cast<int>(lines_.size()));
        scrollBar->SetPosition(scrollPosition_);
    }
}

void CReportPage::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    if (bar != nullptr && bar->CommandId() != cmd::kScrollBar) return;
    const int target =
        report::ScrollTarget(code, position, scrollPosition_, static_cast<int>(lines_.size()));
    if (scrollBar) scrollBar->SetPosition(target);
    if (target == scrollPosition_) return;
    scrollPosition_ = target;
    if (view != nullptr) view->Invalidate();
}

std::optional<ReportKind> ReportKindOfMode(int mode) {
    switch (mode) {
        case kModeRestingReport:
            return ReportKind::Resting;
        case kModeActionReport:
            return ReportKind::Action;
        case kModeRestingFitReport:
            return ReportKind::RestingFit;
        case kModeActionFitReport:
            return ReportKind::ActionFit;
        default:
            return std::nullopt;
    }
}

std::unique_ptr<CDisplayPage> CreateReportPage(int mode, ViewHost& view) {
    const std::optional<ReportKind> kind = ReportKindOfMode(mode);
    if (!kind) return nullptr;
    return std::make_unique<CReportPage>(&view, *kind);
}

}  // namespace zorvel
