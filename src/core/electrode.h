#pragma once

#include <cstdint>

namespace zorvel {

enum class ElectrodeMotion : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// The internal microelectrode. Positions are fractions of the pane's width and height, so the
// electrode keeps its place relative to the cells when the pane is resized.
struct ElectrodeState {
    float horizontal = 0.3f;
    float vertical = 0.5f;
    std::int32_t tipX = 0;  // pane pixels, recomputed on every step
    std::int32_t tipY = 0;
    std::int32_t screenTipX = 0;  // tip x of the last step on the screen's geometry
    bool broken = false;
    ElectrodeMotion motion = ElectrodeMotion::None;
    std::int32_t pendingActionCell = -1;  // pierced in the current movement, waiting for Stop
    bool insideNow = false;
    bool insideBefore = false;
    std::int16_t currentCell = 0;

    // Back to the start of a group: (0.3, 0.5), unbroken, motionless, nothing pending.
    void ResetForGroup();
};

// Horizontal travel is confined to the cells' span, upward travel to 0.4 of the height.
inline constexpr double kElectrodeLeftLimit = 0.25;
inline constexpr double kElectrodeRightLimit = 0.75;
inline constexpr double kElectrodeTopLimit = 0.4;
inline constexpr float kVerticalStep = 0.0015f;
inline constexpr float kHorizontalStep = 0.001f;

// One tick's step at speed 1..9. A pane `paneHeight` pixels high has its bath floor at pixel
// row `floorTop`; reaching it breaks the electrode and lifts it by 0.01. Returns false when
// the electrode does not move (motion None).
bool StepElectrode(ElectrodeState& electrode, int speed, int paneHeight, int floorTop);

// trunc(width x horizontal), trunc(height x vertical).
void ComputeTip(ElectrodeState& electrode, int paneWidth, int paneHeight);

}  // namespace zorvel
