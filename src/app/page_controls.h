#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include "app/view_host.h"

class QWidget;

namespace zorvel {

class CZorvelView;

// A page button as a real push button, a child of the view; a click sends its command id
// to the view.
class QtPageButton : public PageButton {
public:
    QtPageButton(CZorvelView& view, const std::string& caption, int commandId, ButtonFontKind font);
    ~QtPageButton() override;

    int CommandId() const override { return id_; }
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void Show(bool show) override;
    bool IsVisible() const override;
    void SetEnabled(bool enabled) override;
    void Move(const Rect& rect) override;
    Rect Geometry() const override;

    QPushButton* Widget() const { return button_; }

private:
    int id_;
    QPointer<QPushButton> button_;
};

// A page's vertical scroll bar; its notifications reach the current page's OnVScroll.
class QtPageScrollBar : public PageScrollBar {
public:
    QtPageScrollBar(CZorvelView& view, int commandId);
    ~QtPageScrollBar() override;

    int CommandId() const override { return id_; }
    void Show(bool show) override;
    bool IsVisible() const override;
    void Move(const Rect& rect) override;
    Rect Geometry() const override;
    void SetRange(int minimum, int maximum) override;
    int Minimum() const override;
    int Maximum() const override;
    void SetPosition(int position) override;
    int Position() const override;

    QScrollBar* Widget() const { return bar_; }

private:
    int id_;
    QPointer<QScrollBar> bar_;
};

}  // namespace zorvel
