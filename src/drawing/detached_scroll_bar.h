#pragma once

#include "drawing/view_host.h"

namespace zorvel {

// A page scroll bar that belongs to no window: it keeps its place, range and position, for a
// page drawn where nobody scrolls (a printed export) and for tests. One that cannot show
// stays hidden whatever the page asks.
class DetachedScrollBar : public PageScrollBar {
public:
    explicit DetachedScrollBar(int commandId, bool canShow = true)
        : m_id(commandId), m_canShow(canShow), m_visible(canShow) {}
    int CommandId() const override { return m_id; }
    void Show(bool show) override { m_visible = show && m_canShow; }
    bool IsVisible() const override { return m_visible; }
    void Move(const Rect& rect) override { m_geometry = rect; }
    Rect Geometry() const override { return m_geometry; }
    void SetRange(int minimum, int maximum) override {
        m_min = minimum;
        m_max = maximum;
    }
    int Minimum() const override { return m_min; }
    int Maximum() const override { return m_max; }
    void SetPosition(int position) override { m_position = position; }
    int Position() const override { return m_position; }

private:
    int m_id;
    bool m_canShow;
    bool m_visible;
    Rect m_geometry{};
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};

}  // namespace zorvel
