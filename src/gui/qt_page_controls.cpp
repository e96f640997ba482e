/*
 * Puts Qt push buttons and scroll bars behind the toolkit-neutral control interfaces that pages
 * use. Calls from a page go straight to the wrapped widget, with rectangles converted on the way;
 * user actions come back through the callback given at construction. Each wrapper deletes its
 * widget, which is also a child of the view, so the wrapper must go before that parent does.
 */
#include "gui/qt_page_controls.h"

#include <QAbstractSlider>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <optional>
#include <utility>

#include "gui/accessible_keyboard.h"
#include "gui/qt_text.h"

namespace zorvel {

namespace {
// QRect's right() and bottom() name the last pixel inside, while Rect's edges lie one past it. A
// QRect at 10, 20 of size 30 by 40 has right 39 and bottom 59, and becomes {10, 20, 40, 60}.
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
    : m_button(new QPushButton(FromAnsi(caption), parent)), m_id(commandId) {
    m_button->hide();
    m_button->setFont(font);
    // Keeps Enter from pressing the button as a dialog's automatic default.
    m_button->setAutoDefault(false);
    m_button->setFocusPolicy(Qt::TabFocus);  // a click leaves the keyboard with the view
    ApplyFocusRing(*m_button);
    // The id and the callback are captured by value, so the connection does not refer to the
    // wrapper.
    QObject::connect(m_button, &QPushButton::clicked, m_button,
                     [id = commandId, cb = std::move(onCommand)] {
                         if (cb) cb(id);
                     });
}

QtPageButton::~QtPageButton() {
    delete m_button;
}

std::string QtPageButton::Caption() const {
    return ToAnsi(m_button->text());
}
void QtPageButton::SetCaption(const std::string& caption) {
    m_button->setText(FromAnsi(caption));
}
void QtPageButton::Show(bool show) {
    m_button->setVisible(show);
}
bool QtPageButton::IsVisible() const {
    // Asks whether the button is shown within its parent, so the answer stays true while the view
    // itself is hidden.
    return m_button->isVisibleTo(m_button->parentWidget());
}
void QtPageButton::SetEnabled(bool enabled) {
    m_button->setEnabled(enabled);
}
Rect QtPageButton::Geometry() const {
    return FromQRect(m_button->geometry());
}

void QtPageButton::Move(const Rect& rect) {
    m_button->setGeometry(ToQRect(rect));
    // setGeometry does nothing when the rectangle is unchanged, so a repaint is asked for
    // separately.
    m_button->update();
}

QtPageScrollBar::QtPageScrollBar(QWidget* parent, int commandId, ScrollHandler onScroll)
    : m_bar(new QScrollBar(Qt::Vertical, parent)), m_id(commandId) {
    m_bar->hide();
    m_bar->setFocusPolicy(Qt::NoFocus);
    // A page step moves 10 positions whatever the range; SetRange leaves this alone.
    m_bar->setPageStep(10);
    // The handler is copied here because the second connection below moves it away; the order of
    // the two matters.
    QObject::connect(m_bar, &QAbstractSlider::actionTriggered, m_bar, [this, onScroll](int action) {
        if (!onScroll) return;
        const std::optional<ScrollCode> code = ToScrollCode(action);
        if (!code) return;
        // Qt sends actionTriggered after moving sliderPosition but before updating value. With
        // value 20, a page down passes 30 here while value() still gives 20.
        onScroll(*code, m_bar->sliderPosition(), this);
    });
    // Letting go of the thumb is no slider action, so the end of a drag is reported from its own
    // signal.
    QObject::connect(m_bar, &QAbstractSlider::sliderReleased, m_bar,
                     [this, onScroll = std::move(onScroll)] {
                         if (onScroll)
                             onScroll(ScrollCode::ThumbPosition, m_bar->sliderPosition(), this);
                     });
}

QtPageScrollBar::~QtPageScrollBar() {
    delete m_bar;
}

void QtPageScrollBar::Show(bool show) {
    m_bar->setVisible(show);
}
bool QtPageScrollBar::IsVisible() const {
    return m_bar->isVisibleTo(m_bar->parentWidget());
}
void QtPageScrollBar::Move(const Rect& rect) {
    m_bar->setGeometry(ToQRect(rect));
}
Rect QtPageScrollBar::Geometry() const {
    return FromQRect(m_bar->geometry());
}
void QtPageScrollBar::SetRange(int minimum, int maximum) {
    // Qt pulls the current value inside the new range, so set the range before a position that
    // only the new range allows.
    m_bar->setRange(minimum, maximum);
}
int QtPageScrollBar::Minimum() const {
    return m_bar->minimum();
}
int QtPageScrollBar::Maximum() const {
    return m_bar->maximum();
}
void QtPageScrollBar::SetPosition(int position) {
    // Setting the value from code triggers no slider action, so onScroll is not called and a
    // handler may call this itself.
    m_bar->setValue(position);
}
int QtPageScrollBar::Position() const {
    return m_bar->value();
}

}  // namespace zorvel
