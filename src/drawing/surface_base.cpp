#include "drawing/surface_base.h"

#include <algorithm>
#include <utility>

namespace zorvel {

namespace {

int FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

int CountSpaces(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

}  // namespace

Pen SurfaceBase::SelectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}
Brush SurfaceBase::SelectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}

Font SurfaceBase::SelectFont(const Font& font) {
    Font old = std::exchange(font_, font);
    if (!(old == font_)) FontChanged();
    return old;
}

Colour SurfaceBase::SetTextColour(Colour c) {
    return std::exchange(textColour_, c);
}
Colour SurfaceBase::SetBackgroundColour(Colour c) {
    return std::exchange(backgroundColour_, c);
}
BackgroundMode SurfaceBase::SetBackgroundMode(BackgroundMode mode) {
    return std::exchange(backgroundMode_, mode);
}
TextAlign SurfaceBase::SetTextAlign(TextAlign align) {
    return std::exchange(align_, align);
}

void SurfaceBase::SetTextJustification(int breakExtra, int breakCount) {
    if (breakCount <= 0 || breakExtra == 0) {
        breakExtra_ = 0;
        breakCount_ = 0;
    } else {
        breakExtra_ = breakExtra;
        breakCount_ = breakCount;
    }
    breaksUsed_ = 0;
}

Point SurfaceBase::SetWindowOrg(Point org) {
    return std::exchange(windowOrg_, org);
}
Point SurfaceBase::SetViewportOrg(Point org) {
    return std::exchange(viewportOrg_, org);
}
Point SurfaceBase::MoveTo(int x, int y) {
    return std::exchange(position_, Point{x, y});
}

Point SurfaceBase::AlignedCellOffset(int width, int ascent, int height) const {
    Point offset{};
    if (align_.horizontal == HAlign::Centre) offset.x = -(width / 2);
    if (align_.horizontal == HAlign::Right) offset.x = -width;
    if (align_.vertical == VAlign::Baseline) offset.y = -ascent;
    if (align_.vertical == VAlign::Bottom) offset.y = -height;
    return offset;
}

void SurfaceBase::AdvancePastText(int width) {
    if (!align_.updateCurrentPosition) return;
    if (align_.horizontal == HAlign::Left) position_.x += width;
    if (align_.horizontal == HAlign::Right) position_.x -= width;
}

int SurfaceBase::JustificationShare(int spaceIndex) const {
    if (breakCount_ == 0) return 0;
    // Spaces beyond the announced count keep getting the last share's rhythm, continuing
    // the same even spread.
    const long long k = breaksUsed_ + spaceIndex;
    return FloorDiv((k + 1) * breakExtra_, breakCount_) - FloorDiv(k * breakExtra_, breakCount_);
}

int SurfaceBase::PendingJustification(std::string_view text) const {
    if (breakCount_ == 0) return 0;
    const int spaces = CountSpaces(text);
    int total = 0;
    for (int i = 0; i < spaces; ++i) total += JustificationShare(i);
    return total;
}

void SurfaceBase::UseJustification(std::string_view text) {
    if (breakCount_ != 0) breaksUsed_ += CountSpaces(text);
}

}  // namespace zorvel
