/*
 * Handles the cells of a group: their place in the pane, whether an electrode tip touches them,
 * and what impaling does to them. Layout sets the geometry that the hit tests read, so cells must
 * be placed before tips are tested. Ionic values and state are independent of that geometry.
 */
#include "core/cell.h"

#include <cmath>

#include "core/document.h"

namespace zorvel {

void Cell::ComputeValues(const Document& doc, RandomGenerator& rng, double ko, double nao) {
    // The values are updated in place, which is what lets the earlier potentials survive when they
    // are not replaced.
    ComputeCellValues(doc, rng, ko, nao, m_values);
    // Cleared even when the potentials are kept, so a fresh group never shows a stale peak.
    m_apRecorded = false;
}

void Cell::Place(int centreX, int centreY, float semiAxisX, float semiAxisY) {
    m_centreX = centreX;
    m_centreY = centreY;
    m_semiAxisX = semiAxisX;
    m_semiAxisY = semiAxisY;
}

bool Cell::HitTest(int x, int y, bool& nearMiddle) const {
    const double dx = static_cast<double>(x - m_centreX);
    const double dy = static_cast<double>(y - m_centreY);
    const double r = std::sqrt(dx * dx + dy * dy);
    const double theta = std::atan2(dy, dx);
    const double ax = static_cast<double>(m_semiAxisX) * std::cos(theta);
    const double by = static_cast<double>(m_semiAxisY) * std::sin(theta);
    const double edge = std::sqrt(ax * ax + by * by);
    const bool inside = edge >= r;
    // With a semi-axis of 40 pixels the middle reaches 20 pixels either side of the centre. The
    // result is written on every call, and is false for a tip outside.
    nearMiddle = inside && std::fabs(dx) <= 0.5 * static_cast<double>(m_semiAxisX);
    return inside;
}

bool Cell::InHorizontalRange(int x) const {
    const double a = static_cast<double>(m_semiAxisX);
    // For centre 100 and semi-axis 12.5 the range is 88 to 113, both included.
    const double left = std::floor(static_cast<double>(m_centreX) - a + 0.5);
    const double right = std::floor(static_cast<double>(m_centreX) + a + 0.5);
    const double px = static_cast<double>(x);
    return left <= px && px <= right;
}

void Cell::Impale(bool inside, bool movingDown, bool nearMiddle) {
    if (m_state != CellState::Intact || !inside) {
        return;
    }
    if (movingDown && nearMiddle) {
        m_state = CellState::Pierced;
        return;
    }
    // Ki and Nai keep their values. Resetting the state later does not bring the potentials back;
    // that takes a new ComputeValues.
    m_state = CellState::Damaged;
    m_values.vm = 0;
    m_values.vpeak = 0;
    m_values.vahp = 0;
}

CellPlacement CellLayout(int paneWidth, int floorTop, int index) {
    const auto a = static_cast<float>(0.05 * paneWidth);
    const auto b = static_cast<float>(0.6 * static_cast<double>(a));
    const int k = index - 2;
    // Centres lie two semi-axes apart, so neighbours touch. A width of 800 gives a = 40 and
    // centres 240, 320, 400, 480 and 560; with the floor at 300, b = 24 puts them on row 275.
    const double x = static_cast<double>(static_cast<float>(k * 2) * a) + 0.5 * paneWidth;
    const double y = static_cast<double>(floorTop) - static_cast<double>(b) - 1.0;
    return {static_cast<int>(x), static_cast<int>(y), a, b};
}

void LayOutCells(CellGroup& cells, int paneWidth, int floorTop) {
    for (int i = 0; i < kCellsPerGroup; ++i) {
        const CellPlacement p = CellLayout(paneWidth, floorTop, i);
        // Only the geometry changes, so a new layout keeps each cell's state and values.
        cells[static_cast<std::size_t>(i)].Place(p.centreX, p.centreY, p.semiAxisX, p.semiAxisY);
    }
}

}  // namespace zorvel
