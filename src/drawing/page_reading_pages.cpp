// The pages' titles and readable parts for screen readers. They sit here, apart from the
// drawing code, because they only read what the pages hold.
#include <algorithm>
#include <sstream>

#include "core/document.h"
#include "core/report_contents.h"
#include "drawing/bilayer_page.h"
#include "drawing/cell_pane.h"
#include "drawing/data_plot_pane.h"
#include "drawing/display_page.h"
#include "drawing/experiment_page.h"
#include "drawing/graph_page.h"
#include "drawing/main_menu_layout.h"
#include "drawing/main_menu_page.h"
#include "drawing/page_reading.h"
#include "drawing/report_page.h"
#include "drawing/table_pane.h"

namespace zorvel {

namespace {

// Fills the fields a picture part uses; table, text, value and copyText keep their defaults, so
// such a part offers nothing to copy.
ReadablePart Described(const char* name, std::string description, const Rect& rect) {
    ReadablePart part;
    part.role = ReadableRole::Description;
    part.name = name;
    part.description = std::move(description);
    part.rect = rect;
    return part;
}

// The cell texts are fetched once and used for both the readable table and the copy text, so the
// two cannot differ.
ReadablePart TablePart(const char* name, TablePane& pane) {
    const std::vector<TableCell> cells = pane.CellTexts();
    ReadablePart part;
    part.role = ReadableRole::Table;
    part.name = name;
    part.table = ReadTableCells(cells);
    part.copyText = TableClipboardText(cells);
    part.rect = pane.ScreenRect();
    return part;
}

}  // namespace

// The width is raised to at least 1, so a pane whose width is still 0 can give its texts too.
std::vector<TableCell> TablePane::CellTexts() {
    // The texts do not depend on the width; the drawn one keeps the x positions meaningful.
    return Cells(std::max(m_width, 1), 1, RowRange{});
}

std::string DisplayPage::AccessibleTitle() const {
    return {};
}

// The default for a page with no painted parts to read; pages with parts override it.
std::vector<ReadablePart> DisplayPage::ReadableParts() {
    return {};
}

std::string MainMenuPage::AccessibleTitle() const {
    return kMainMenuTitle;
}

std::string ExperimentPage::AccessibleTitle() const {
    return m_kind == ExperimentKind::Resting ? kRestingPageTitle : kActionPageTitle;
}

// Lists the parts in the order cell field, tip potential, oscilloscope, results table. Each
// depends on its own pane or data, so a page that is partly set up gives a shorter list.
std::vector<ReadablePart> ExperimentPage::ReadableParts() {
    std::vector<ReadablePart> parts;
    // Without a document the cell field is described as having no experiment in progress.
    const bool active = m_document != nullptr && m_document->experiment.active;
    if (m_sim != nullptr && m_cellPane != nullptr) {
        parts.push_back(
            Described(kCellFieldName, DescribeCellField(*m_sim, active), m_cellPane->ScreenRect()));
        ReadablePart tip;
        tip.role = ReadableRole::Value;
        tip.name = kTipPotentialName;
        // The number and its spoken form come from the same reading; the minimum and maximum give
        // the scale and do not clamp it.
        tip.value = TipPotential(*m_sim);
        tip.minimum = -100.0;
        tip.maximum = 100.0;
        tip.description = DescribePotential(tip.value);
        // The potential has no drawing of its own here, so it shares the cell pane's rectangle.
        tip.rect = m_cellPane->ScreenRect();
        parts.push_back(std::move(tip));
    }
    if (m_tracePane != nullptr && m_document != nullptr) {
        parts.push_back(Described(
            kOscilloscopeName, DescribeOscilloscope(*m_document, m_kind == ExperimentKind::Resting),
            m_tracePane->ScreenRect()));
    }
    // The results pane is held through another pointer type. The cast gives null for an empty
    // pointer or a pane that is no TablePane, and the table is then left out.
    if (auto* table = dynamic_cast<TablePane*>(m_resultsTable.get())) {
        parts.push_back(TablePart(kResultsTableName, *table));
    }
    return parts;
}

std::string GraphPage::AccessibleTitle() const {
    return PageTitle();
}

// The plot needs the document and the table needs its pane; either can be present without the
// other.
std::vector<ReadablePart> GraphPage::ReadableParts() {
    std::vector<ReadablePart> parts;
    if (m_document != nullptr) {
        parts.push_back(
            Described(kDataPlotName, DescribeDataPlot(*m_document, m_kind), m_layout.graphPane));
    }
    if (m_trialsPane != nullptr) {
        parts.push_back(TablePart(kTrialsTableName, *m_trialsPane));
    }
    return parts;
}

std::string BilayerPage::AccessibleTitle() const {
    return bilayer::kTitle;
}

std::vector<ReadablePart> BilayerPage::ReadableParts() {
    const bool shown = m_document != nullptr && m_document->bilayer.vmShown;
    // The document is read just when shown is true, which also proves that it is not null;
    // otherwise 0 stands in and DescribeBilayer leaves it out.
    const double vm = shown ? m_document->bilayer.vm : 0.0;
    std::vector<ReadablePart> parts;
    parts.push_back(Described(
        kBilayerName, DescribeBilayer(m_exercise.OpenKCount(), m_exercise.OpenNaCount(), shown, vm),
        m_layout.membrane));
    // The value part joins the list once the potential is shown, so the number of parts changes at
    // that moment. Its rectangle stays empty, meaning not known.
    if (shown) {
        ReadablePart em;
        em.role = ReadableRole::Value;
        em.name = "Membrane potential Em";
        em.value = vm;
        em.minimum = -100.0;
        em.maximum = 100.0;
        em.description = DescribePotential(vm);
        parts.push_back(std::move(em));
    }
    return parts;
}

std::string ReportPage::AccessibleTitle() const {
    return ReportTitle(m_kind);
}

std::vector<ReadablePart> ReportPage::ReadableParts() {
    // Without a document there is nothing to write, so the list is empty rather than holding an
    // empty report.
    if (m_document == nullptr) {
        return {};
    }
    std::ostringstream out;
    // The report is written into memory by WriteReportText, and the one resulting string serves
    // for both reading and copying.
    WriteReportText(*m_document, m_kind, out);
    ReadablePart part;
    part.role = ReadableRole::Text;
    part.name = kReportTextName;
    part.text = out.str();
    part.copyText = part.text;
    part.rect = m_area;
    return {std::move(part)};
}

}  // namespace zorvel
