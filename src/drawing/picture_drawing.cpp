/*
 * Draws vector pictures and the equation into a rectangle of any surface. Picture shapes come as
 * fractions of the rectangle and are scaled here, while the equation is laid out in pixels by
 * FitEquation, which measures text through a callback on the same surface. Both paths hold a
 * SavedState while they draw, so pens, brushes, fonts and text settings may be changed freely in
 * between and are put back on return.
 */
#include "drawing/picture_drawing.h"

#include <algorithm>
#include <cmath>

#include "drawing/surface.h"

namespace zorvel {

namespace {

Colour ToColour(PictureColor c) {
    return Colour{c.r, c.g, c.b};
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// Keeps the surface's selections and text state across a picture.
class SavedState {
public:
    // The colour and background mode are saved in the body because their setters return the old
    // value. From here on text is drawn without a background box.
    explicit SavedState(Surface& s)
        : m_s(s),
          m_pen(s.CurrentPen()),
          m_brush(s.CurrentBrush()),
          m_font(s.CurrentFont()),
          m_align(s.GetTextAlign()),
          m_position(s.GetCurrentPosition()) {
        m_textColour = s.SetTextColour(Colour{});
        m_mode = s.SetBackgroundMode(BackgroundMode::Transparent);
    }
    // Runs on every way out of the drawing function. The current position is put back too, since
    // the outlines move it.
    ~SavedState() {
        m_s.SelectPen(m_pen);
        m_s.SelectBrush(m_brush);
        m_s.SelectFont(m_font);
        m_s.SetTextAlign(m_align);
        m_s.SetTextColour(m_textColour);
        m_s.SetBackgroundMode(m_mode);
        m_s.MoveTo(m_position);
    }
    // A copy would restore the surface a second time, at the wrong moment.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    Surface& m_s;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    TextAlign m_align;
    Point m_position;
    Colour m_textColour{};
    BackgroundMode m_mode = BackgroundMode::Transparent;
};

Font PictureFont(int characterHeight) {
    Font f;
    f.face = "Arial";
    // A negative height asks for the character height rather than the line height, as in GDI. The
    // minimum of 1 keeps a very small picture from asking for height 0, which there means a
    // default size.
    f.height = -std::max(characterHeight, 1);
    return f;
}

}  // namespace

// Paints in the order rectangles, polygons, ellipses, texts, so later kinds cover earlier ones
// where they overlap.
void DrawVectorPicture(Surface& surface, const VectorPicture& picture, const Rect& rect) {
    if (rect.IsEmpty()) return;
    SavedState saved(surface);
    const double w = rect.Width();
    const double h = rect.Height();
    auto px = [&](UnitPoint u) {
        // Maps 0 to 1 onto the rectangle: with left 10 and width 200, x 0.5 lands on 110. Corners
        // are rounded as points, so shapes that share a point meet on the same pixel.
        return Point{rect.left + Round(u.x * w), rect.top + Round(u.y * h)};
    };
    // Outlines thicken with the picture, one pixel at its natural size.
    const int penWidth = std::max(1, Round(h / 279.0));

    for (const PictureFilledRect& r : picture.rects) {
        const Point a = px({r.left, r.top});
        const Point b = px({r.right, r.bottom});
        surface.FillRect(Rect{a.x, a.y, b.x, b.y}, SolidBrush(ToColour(r.fill)));
    }
    for (const PicturePolygon& p : picture.polygons) {
        // Fewer than three points enclose no area; the check also makes points[1] valid below.
        if (p.points.size() < 3) continue;
        std::vector<Point> points;
        points.reserve(p.points.size());
        for (UnitPoint u : p.points) points.push_back(px(u));
        // The fill has no pen of its own because the outline is drawn separately and does not
        // cover all sides.
        surface.SelectPen(NullPen());
        surface.SelectBrush(SolidBrush(ToColour(p.fill)));
        surface.Polygon(points);
        surface.SelectPen(SolidPen(ToColour(p.outline), penWidth));
        // The line runs from the second point through the others to the first, so the side between
        // the first and second stays without an outline. A triangle gets two lines.
        surface.MoveTo(points[1]);
        for (std::size_t i = 2; i < points.size(); ++i) surface.LineTo(points[i]);
        surface.LineTo(points[0]);
    }
    for (const PictureEllipse& e : picture.ellipses) {
        const Point a = px({e.left, e.top});
        const Point b = px({e.right, e.bottom});
        surface.SelectPen(SolidPen(ToColour(e.outline), penWidth));
        surface.SelectBrush(SolidBrush(ToColour(e.fill)));
        surface.Ellipse(a.x, a.y, b.x, b.y);
    }
    for (const PictureText& t : picture.texts) {
        surface.SelectFont(PictureFont(Round(t.height * h)));
        surface.SetTextColour(ToColour(t.color));
        surface.SetTextAlign(t.align == PictureTextAlign::CentreTop ? kAlignCentreTop
                                                                    : kAlignLeftTop);
        surface.TextOut(px({t.x, t.y}), t.text);
    }
}

void DrawApparatusPicture(Surface& surface, const Rect& rect) {
    DrawVectorPicture(surface, ApparatusPicture(), rect);
}

void DrawEquationPicture(Surface& surface, const Rect& rect) {
    if (rect.IsEmpty()) return;
    SavedState saved(surface);
    surface.FillRect(rect, SolidBrush(Rgb(255, 255, 255)));
    // Measuring changes the selected font, so the drawing loop below selects the font again for
    // each text.
    const TextMeasure measure = [&surface](const std::string& text, int fontHeight) {
        surface.SelectFont(PictureFont(fontHeight));
        const Size s = surface.GetTextExtent(text);
        return TextSize{s.cx, s.cy};
    };
    const EquationLayout eq = FitEquation(rect.Width(), rect.Height(), measure);
    surface.SetTextColour(Colour{});
    surface.SetTextAlign(kAlignLeftTop);
    for (const EquationText& t : eq.texts) {
        surface.SelectFont(PictureFont(t.fontHeight));
        // Layout positions count from the rectangle's corner, so left and top are added here and
        // for the bars and brackets.
        surface.TextOut(rect.left + t.x, rect.top + t.y, t.text);
    }
    const Brush black = SolidBrush(Colour{});
    for (const EquationLine& b : eq.bars)
        surface.FillRect(Rect{rect.left + b.x1, rect.top + b.y, rect.left + b.x2,
                              rect.top + b.y + eq.barThickness},
                         black);
    // The brackets are filled shapes; an outline would make them thicker than the layout intends.
    surface.SelectPen(NullPen());
    surface.SelectBrush(black);
    for (const auto& paren : eq.parens) {
        std::vector<Point> points;
        points.reserve(paren.size());
        // These points are already in pixels despite their type, so they are shifted and rounded
        // but not scaled.
        for (UnitPoint u : paren) points.push_back({rect.left + Round(u.x), rect.top + Round(u.y)});
        surface.Polygon(points);
    }
}

}  // namespace zorvel
