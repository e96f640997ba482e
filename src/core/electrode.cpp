/*
 * Moves the electrode in small steps and turns its position into pixels. Positions are fractions
 * of the pane, so they survive a change of its size; StepElectrode advances them along the current
 * motion and ComputeTip derives the tip from them, so it has to run after a step or a resize.
 */
#include "core/electrode.h"

namespace zorvel {

// The tip's pixel position is not reset here and stays old until the next ComputeTip.
void ElectrodeState::ResetForGroup() {
    broken = false;
    motion = ElectrodeMotion::None;
    pendingActionCell = -1;
    horizontal = 0.3f;
    vertical = 0.5f;
}

// Returns whether a motion was under way on entry, so the step that ends it still returns true and
// its last change can be drawn. Vertical values grow downwards.
bool StepElectrode(ElectrodeState& e, int speed, int paneHeight, int floorTop) {
    const auto s = static_cast<float>(speed);
    switch (e.motion) {
        case ElectrodeMotion::Up:
            e.vertical -= kVerticalStep * s;
            if (static_cast<double>(e.vertical) <= kElectrodeTopLimit) {
                e.vertical = static_cast<float>(kElectrodeTopLimit);
                e.motion = ElectrodeMotion::None;
            }
            return true;
        case ElectrodeMotion::Down:
            e.vertical += kVerticalStep * s;
            // The floor is given in pixels, so the fraction is scaled before comparing. With a
            // pane height of 400 and the floor at 300, reaching 0.75 breaks the electrode and
            // lifts it to 0.74, which is pixel 296.
            if (static_cast<float>(floorTop) <= static_cast<float>(paneHeight) * e.vertical) {
                e.vertical = static_cast<float>(static_cast<double>(e.vertical) - 0.01);
                e.motion = ElectrodeMotion::None;
                e.broken = true;
            }
            return true;
        case ElectrodeMotion::Left:
            e.horizontal -= kHorizontalStep * s;
            if (static_cast<double>(e.horizontal) <= kElectrodeLeftLimit) {
                e.horizontal = static_cast<float>(kElectrodeLeftLimit);
                e.motion = ElectrodeMotion::None;
            }
            return true;
        case ElectrodeMotion::Right:
            e.horizontal += kHorizontalStep * s;
            if (static_cast<double>(e.horizontal) >= kElectrodeRightLimit) {
                e.horizontal = static_cast<float>(kElectrodeRightLimit);
                e.motion = ElectrodeMotion::None;
            }
            return true;
        case ElectrodeMotion::None:
            break;
    }
    return false;
}

void ComputeTip(ElectrodeState& e, int paneWidth, int paneHeight) {
    // The cast drops the fraction: 0.3 of a pane 333 wide is 99.9 and gives 99.
    e.tipX = static_cast<std::int32_t>(static_cast<float>(paneWidth) * e.horizontal);
    e.tipY = static_cast<std::int32_t>(static_cast<float>(paneHeight) * e.vertical);
}

}  // namespace zorvel
