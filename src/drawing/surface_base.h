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
    Pen CurrentPen() const override { return m_pen; }
    Brush CurrentBrush() const override { return m_brush; }
    Font CurrentFont() const override { return m_font; }

    Colour SetTextColour(Colour c) override;
    Colour SetBackgroundColour(Colour c) override;
    BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
    TextAlign SetTextAlign(TextAlign align) override;
    TextAlign GetTextAlign() const override { return m_align; }
    void SetTextJustification(int breakExtra, int breakCount) override;

    Point SetWindowOrg(Point org) override;
    Point SetViewportOrg(Point org) override;
    Point GetWindowOrg() const override { return m_windowOrg; }
    Point GetViewportOrg() const override { return m_viewportOrg; }

    Point MoveTo(int x, int y) override;
    Point GetCurrentPosition() const override { return m_position; }
    using Surface::MoveTo;

    Colour TextColour() const { return m_textColour; }
    Colour BackgroundColour() const { return m_backgroundColour; }
    BackgroundMode GetBackgroundMode() const { return m_backgroundMode; }

protected:
    // Logical to device coordinates.
    Point ToDevice(int x, int y) const {
        return {x - m_windowOrg.x + m_viewportOrg.x, y - m_windowOrg.y + m_viewportOrg.y};
    }
    // Extra pixels the next TextOut of `text` gives to its spaces, and the share of each of
    // them in order (spaceIndex counted from the first space of `text`), without using them.
    int PendingJustification(std::string_view text) const;
    int JustificationShare(int spaceIndex) const;
    // Marks the spaces of `text` as drawn.
    void UseJustification(std::string_view text);
    // Where TextOut(x, y) measures from: the current position when the alignment updates it.
    Point TextReference(int x, int y) const {
        return m_align.updateCurrentPosition ? m_position : Point{x, y};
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

    Point m_position{};

private:
    Pen m_pen = SolidPen(Colour{});
    Brush m_brush = SolidBrush(Rgb(255, 255, 255));
    Font m_font{};
    Colour m_textColour{};
    Colour m_backgroundColour = Rgb(255, 255, 255);
    BackgroundMode m_backgroundMode = BackgroundMode::Opaque;
    TextAlign m_align = kAlignLeftTop;
    Point m_windowOrg{};
    Point m_viewportOrg{};
    int m_breakExtra = 0;
    int m_breakCount = 0;
    int m_breaksUsed = 0;
};

}  // namespace zorvel
