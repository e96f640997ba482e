#pragma once

#include <QFont>
#include <functional>
#include <string>

#include "drawing/view_host.h"

class QPushButton;
class QScrollBar;
class QWidget;

namespace zorvel {

// A page button as a real push button, child of the view, created hidden. A click calls
// onCommand with the button's command id (the view routes it).
class QtPageButton : public PageButton {
public:
    QtPageButton(QWidget* parent, const std::string& caption, int commandId, const QFont& font,
                 std::function<void(int)> onCommand);
    ~QtPageButton() override;
    QtPageButton(const QtPageButton&) = delete;
    QtPageButton& operator=(const QtPageButton&) = delete;

    int CommandId() const override { return m_id; }
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void Show(bool show) override;
    bool IsVisible() const override;
    void SetEnabled(bool enabled) override;
    void Move(const Rect& rect) override;
    Rect Geometry() const override;
    QPushButton* Widget() const { return m_button; }

private:
    QPushButton* m_button;  // owned by this object (deleted with it), parented to the view
    int m_id;
};

// A page's vertical scroll bar, child of the view, created hidden. User actions reach
// onScroll with their code and the bar's position.
class QtPageScrollBar : public PageScrollBar {
public:
    using ScrollHandler = std::function<void(ScrollCode, int, PageScrollBar*)>;
    QtPageScrollBar(QWidget* parent, int commandId, ScrollHandler onScroll);
    ~QtPageScrollBar() override;
    QtPageScrollBar(const QtPageScrollBar&) = delete;
    QtPageScrollBar& operator=(const QtPageScrollBar&) = delete;

    int CommandId() const override { return m_id; }
    void Show(bool show) override;
    bool IsVisible() const override;
    void Move(const Rect& rect) override;
    Rect Geometry() const override;
    void SetRange(int minimum, int maximum) override;
    int Minimum() const override;
    int Maximum() const override;
    void SetPosition(int position) override;
    int Position() const override;
    QScrollBar* Widget() const { return m_bar; }

private:
    QScrollBar* m_bar;
    int m_id;
};

}  // namespace zorvel
