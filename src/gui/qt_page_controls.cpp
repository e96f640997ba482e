#include "gui/qt_page_controls.h"

#include <QAbstractSlider>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <optional>
#include <utility>

#include "gui/qt_text.h"

namespace zorvel {

namespace {
Rect FromQRect(const QRect& r) {
    return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}
QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
// The page's scroll code of a slider action; none for actions a page does not hear about.
std::optional<ScrollCode> ToScrollCode(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineUp;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineDown;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageUp;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageDown;
        case QAbstractSlider::SliderToMinimum:
            return ScrollCode::Top;
        case QAbstractSlider::SliderToMaximum:
            return ScrollCode::Bottom;
        case QAbstractSlider::SliderMove:
            return ScrollCode::ThumbTrack;
        default:
            return std::nullopt;
    }
}
}  // namespace

QtPageButton::QtPageButton(QWidget* parent, const std::string& caption, int commandId,
                           const QFont& font, std::function<void(int)> onCommand)
    : button_(new QPushButton(FromAnsi(caption), parent)), id_(commandId) {
    button_->hide();
    button_->setFont(font);
    button_->setAutoDefault(false);
    button_->setFocusPolicy(Qt::TabFocus);  // a click leaves the keyboard with the view
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [id = commandId, cb = std::move(onCommand)] {
                         if (cb) cb(id);
                     });
}

QtPageButton::~QtPageButton() {
    delete button_;
}

std::string QtPageButton::Caption() const {
    return ToAnsi(button_->text());
}
void QtPageButton::SetCaption(const std::string& caption) {
    button_->setText(FromAnsi(caption));
}
void QtPageButton::Show(bool show) {
    button_->setVisible(show);
}
bool QtPageButton::IsVisible() const {
    return button_->isVisibleTo(button_->parentWidget());
}
void QtPageButton::SetEnabled(bool enabled) {
    button_->setEnabled(enabled);
}
Rect QtPageButton::Geometry() const {
    return FromQRect(button_->geometry());
}

void QtPageButton::Move(const Rect& rect) {
    button_->setGeometry(ToQRect(rect));
    button_->update();
}

QtPageScrollBar::QtPageScrollBar(QWidget* parent, int commandId, ScrollHandler onScroll)
    : bar_(new QScrollBar(Qt::Vertical, parent)), id_(commandId) {
    bar_->hide();
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setPageStep(10);
    QObject::connect(bar_, &QAbstractSlider::actionTriggered, bar_, [this, onScroll](int action) {
        if (!onScroll) return;
        const std::optional<ScrollCode> code = ToScrollCode(action);
        if (!code) return;
        onScroll(*code, bar_->sliderPosition(), this);
    });
    QObject::connect(bar_, &QAbstractSlider::sliderReleased, bar_,
                     [this, onScroll = std::move(onScroll)] {
                         if (onScroll)
                             onScroll(ScrollCode::ThumbPosition, bar_->sliderPosition(), this);
                     });
}

QtPageScrollBar::~QtPageScrollBar() {
    delete bar_;
}

void QtPageScrollBar::Show(bool show) {
    bar_->setVisible(show);
}
bool QtPageScrollBar::IsVisible() const {
    return bar_->isVisibleTo(bar_->parentWidget());
}
void QtPageScrollBar::Move(const Rect& rect) {
    bar_->setGeometry(ToQRect(rect));
}
Rect QtPageScrollBar::Geometry() const {
    return FromQRect(bar_->geometry());
}
void QtPageScrollBar::SetRange(int minimum, int maximum) {
    bar_->setRange(minimum, maximum);
}
int QtPageScrollBar::Minimum() const {
    return bar_->minimum();
}
int QtPageScrollBar::Maximum() const {
    return bar_->maximum();
}
void QtPageScrollBar::SetPosition(int position) {
    bar_->setValue(position);
}
int QtPageScrollBar::Position() const {
    return bar_->value();
}

}  // namespace zorvel
