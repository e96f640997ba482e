#pragma once

#include <array>
#include <cstdint>

#include "core/ionic_model.h"
#include "core/random.h"

namespace zorvel {

class Document;

enum class CellState : std::int32_t { Intact = 0, Damaged = 1, Pierced = 2 };

// One cell of a group: an ellipse in cell-pane pixels, its state and its hidden ionic values.
// The cell pane draws it from Centre/semi-axes/State; the electrode changes its state.
class Cell {
public:
    Cell() = default;
    virtual ~Cell() = default;
    Cell(const Cell&) = default;
    Cell& operator=(const Cell&) = default;

    // New ionic values for (Ko, Nao) from the document's group ratios; clears the
    // action-potential flag. A zero GHK quotient keeps the previous potentials.
    void ComputeValues(const Document& doc, RandomGenerator& rng, double ko, double nao);

    CellState GetState() const { return m_state; }
    void SetState(CellState state) { m_state = state; }  // changes nothing else
    void Reset() { m_state = CellState::Intact; }

    void Place(int centreX, int centreY, float semiAxisX, float semiAxisY);

    // A tip exactly on the outline counts as inside; near the middle means inside and within
    // the middle half of the cell's width.
    bool HitTest(int x, int y, bool& nearMiddle) const;
    // Whether x lies within the horizontal extent, both ends rounded half up.
    bool InHorizontalRange(int x) const;
    // Changes an Intact cell that the tip is inside: pierced when moving down near the
    // middle, otherwise damaged with Vm, Vpeak and Vahp set to 0.
    void Impale(bool inside, bool movingDown, bool nearMiddle);

    double GetVm() const { return m_values.vm; }
    double GetKi() const { return m_values.ki; }
    double GetNai() const { return m_values.nai; }
    double GetVpeak() const { return m_values.vpeak; }
    double GetVahp() const { return m_values.vahp; }
    const CellIonicValues& Values() const { return m_values; }
    CellIonicValues& Values() { return m_values; }  // for tests and replays

    bool ActionPotentialRecorded() const { return m_apRecorded; }
    void SetActionPotentialRecorded(bool recorded) { m_apRecorded = recorded; }

    int CentreX() const { return m_centreX; }
    int CentreY() const { return m_centreY; }
    float SemiAxisX() const { return m_semiAxisX; }
    float SemiAxisY() const { return m_semiAxisY; }

private:
    std::int32_t m_centreX = 10;
    std::int32_t m_centreY = 10;
    float m_semiAxisX = 5.0f;
    float m_semiAxisY = 3.0f;
    CellState m_state = CellState::Intact;
    CellIonicValues m_values;
    bool m_apRecorded = false;
};

inline constexpr int kCellsPerGroup = 5;
using CellGroup = std::array<Cell, kCellsPerGroup>;

struct CellPlacement {
    int centreX = 0;
    int centreY = 0;
    float semiAxisX = 0;
    float semiAxisY = 0;
};

// Where cell `index` (0 leftmost .. 4) lies in a pane `paneWidth` pixels wide whose bath floor
// starts at pixel row `floorTop`: five touching ellipses over 0.25..0.75 of the width, one
// pixel above the floor. A printer drawing uses this without moving the screen's cells.
CellPlacement CellLayout(int paneWidth, int floorTop, int index);
void LayOutCells(CellGroup& cells, int paneWidth, int floorTop);

}  // namespace zorvel
