#pragma once

#include <string_view>

#include "drawing/surface.h"

namespace zorvel {

// The state every surface keeps (selected objects, colours, modes, origins, current position,
// pending justification), so that implementations only draw and measure.
class SurfaceBase : public Surface {
public:
    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(const Font& font) override;
    Pen CurrentPen() const override { return pen_; }
    Brush CurrentBrush() const override { return brush_; }
    Font CurrentFont() const override { return font_; }

    Colour SetTextColour(Colour c) override;
    Colour SetBackgroundColour(Colour c) override;
    BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
    TextAlign SetTextAlign(TextAlign align) override;
    TextAlign GetTextAlign() const override { return align_; }
    void SetTextJustification(int breakExtra, int breakCount) override;

    Point SetWindowOrg(Point org) override;
    Point SetViewportOrg(Point org) override;
    Point GetWindowOrg() const override { return windowOrg_; }
    Point GetViewportOrg() const override { return viewportOrg_; }

    Point MoveTo(int x, int y) override;
    Point GetCurrentPosition() const override { return position_; }
    using Surface::MoveTo;

    Colour TextColour() const { return textColour_; }
    Colour BackgroundColour() const { return backgroundColour_; }
    BackgroundMode GetBackgroundMode() const { return backgroundMode_; }

protected:
    // Logical to device coordinates.
    Point ToDevice(int x, int y) const {
        return {x - windowOrg_.x + viewportOrg_.x, y - windowOrg_.y + viewportOrg_.y};
    }
    // Extra pixels the next TextOut of `text` gives to its spaces, and the share of each of
    // them in order (spaceIndex counted from the first space of `text`), without using them.
    int PendingJustification(std::string_view text) const;
    int JustificationShare(int spaceIndex) const;
    // Marks the spaces of `text` as drawn.
    void UseJustification(std::string_view text);
    // Where TextOut(x, y) measures from: the current position when the alignment updates it.
    Point TextReference(int x, int y) const {
        return align_.updateCurrentPosition ? position_ : Point{x, y};
    }
    // The top-left corner of a text cell `width` wide and `height` high (`ascent` above its
    // baseline) relative to its reference point, for the selected alignment.
    Point AlignedCellOffset(int width, int ascent, int height) const;
    // Moves the current position past a text `width` wide when the alignment updates it.
    void AdvancePastText(int width);
    // The width of `text` and the number of its leading characters that fit in maxExtent,
    // each character as wide as charWidth(unsigned char) says (justification left out).
    template <class CharWidth>
    static int SumOfWidths(std::string_view text, CharWidth charWidth) {
        int w = 0;
        for (char ch : text) w += charWidth(static_cast<unsigned char>(ch));
        return w;
    }
    template <class CharWidth>
    static int FitCount(std::string_view text, int maxExtent, CharWidth charWidth) {
        int w = 0;
        int n = 0;
        for (char ch : text) {
            w += charWidth(static_cast<unsigned char>(ch));
            if (w > maxExtent) break;
            ++n;
        }
        return n;
    }
    // Called when a new font is selected (implementations refresh their measuring font).
    virtual void FontChanged() {}

    Point position_{};

private:
    Pen pen_ = SolidPen(Colour{});
    Brush brush_ = SolidBrush(Rgb(255, 255, 255));
    Font font_{};
    Colour textColour_{};
    Colour backgroundColour_ = Rgb(255, 255, 255);
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    TextAlign align_ = kAlignLeftTop;
    Point windowOrg_{};
    Point viewportOrg_{};
    int breakExtra_ = 0;
    int breakCount_ = 0;
    int breaksUsed_ = 0;
};

}  // namespace zorvel
