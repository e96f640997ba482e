/*
 * Puts real Qt push buttons and scroll bars behind the control interfaces that pages use. Input
 * flows from widget to view: a click becomes OnCommand with the button's id, and a scroll action
 * is translated to a ScrollCode for OnVScroll. The widgets are children of the view but are also
 * deleted by their wrappers, so QPointer members keep track of whichever goes first. Both kinds
 * start hidden and appear only through Show. Apart from destruction and the id, the methods need
 * the widget to be still alive.
 */
#include "app/page_controls.h"

#include <QPushButton>
#include <QScrollBar>

#include "app/main_frame.h"
#include "app/zorvel_view.h"

namespace zorvel {

namespace {

// Before a main frame exists this gives a default QFont. The Button kind leaves the switch and
// takes the shared return at the end.
QFont FrameFont(ButtonFontKind kind) {
    const CMainFrame* frame = CMainFrame::Instance();
    if (frame == nullptr) {
        return {};
    }
    switch (kind) {
        case ButtonFontKind::DialogBar:
            return frame->DialogBarFont();
        case ButtonFontKind::Large:
            return frame->LargeFont();
        case ButtonFontKind::Button:
            break;
    }
    return frame->ButtonFont();
}

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Right and bottom are computed from the size because QRect::right() is left + width - 1.
// QRect(10, 20, 30, 40) has right() 39 but becomes Rect{10, 20, 40, 60}.
Rect FromQRect(const QRect& r) {
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

QtPageButton::QtPageButton(CZorvelView& view, const std::string& caption, int commandId,
                           ButtonFontKind font)
    : id_(commandId), button_(new QPushButton(QString::fromLatin1(caption.c_str()), &view)) {
    button_->hide();
    button_->setFont(FrameFont(font));
    button_->setAutoDefault(false);
    // Keys pressed while a button has the focus still steer the electrode.
    button_->installEventFilter(&view);
    // With the view as context, the connection ends when the view is destroyed. The lambda holds
    // no pointer to this wrapper.
    QObject::connect(button_, &QPushButton::clicked, &view,
                     [&view, commandId] { view.OnCommand(commandId); });
}

QtPageButton::~QtPageButton() {
    // If the view has already destroyed its children, the QPointer is null and the delete does
    // nothing.
    delete button_.data();
}

std::string QtPageButton::Caption() const {
    return button_->text().toLatin1().toStdString();
}

void QtPageButton::SetCaption(const std::string& caption) {
    button_->setText(QString::fromLatin1(caption.c_str()));
}

void QtPageButton::Show(bool show) {
    button_->setVisible(show);
}

bool QtPageButton::IsVisible() const {
    // isVisible() would also be false while a parent is hidden; isHidden() reflects what Show
    // asked of this button itself.
    return !button_->isHidden();
}

void QtPageButton::SetEnabled(bool enabled) {
    button_->setEnabled(enabled);
}

void QtPageButton::Move(const Rect& rect) {
    button_->setGeometry(ToQRect(rect));
    button_->update();
}

Rect QtPageButton::Geometry() const {
    return FromQRect(button_->geometry());
}

QtPageScrollBar::QtPageScrollBar(CZorvelView& view, int commandId)
    : id_(commandId), bar_(new QScrollBar(Qt::Vertical, &view)) {
    bar_->hide();
    // Clicking the bar must not take the keyboard focus from the widget that has it.
    bar_->setFocusPolicy(Qt::NoFocus);
    QScrollBar* bar = bar_;
    // The lambda captures `this`, which holds because the destructor deletes the bar and with it
    // both connections.
    QObject::connect(bar, &QScrollBar::actionTriggered, &view, [&view, bar, this](int action) {
        ScrollCode code = ScrollCode::EndScroll;
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                code = ScrollCode::LineDown;
                break;
            case QAbstractSlider::SliderSingleStepSub:
                code = ScrollCode::LineUp;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                code = ScrollCode::PageDown;
                break;
            case QAbstractSlider::SliderPageStepSub:
                code = ScrollCode::PageUp;
                break;
            case QAbstractSlider::SliderToMinimum:
                code = ScrollCode::Top;
                break;
            case QAbstractSlider::SliderToMaximum:
                code = ScrollCode::Bottom;
                break;
            case QAbstractSlider::SliderMove:
                code = ScrollCode::ThumbTrack;
                break;
            // Other actions, such as SliderNoAction, send nothing, so the initial EndScroll never
            // leaves this lambda.
            default:
                return;
        }
        // Qt emits actionTriggered after moving sliderPosition() but before updating value(), so
        // value() would still give the old position here.
        view.OnVScroll(code, bar->sliderPosition(), this);
    });
    // Releasing the thumb sends two notifications in this order: the final thumb position, then
    // the end of the scroll.
    QObject::connect(bar, &QScrollBar::sliderReleased, &view, [&view, bar, this] {
        view.OnVScroll(ScrollCode::ThumbPosition, bar->sliderPosition(), this);
        view.OnVScroll(ScrollCode::EndScroll, bar->value(), this);
    });
}

QtPageScrollBar::~QtPageScrollBar() {
    delete bar_.data();
}

void QtPageScrollBar::Show(bool show) {
    bar_->setVisible(show);
}
bool QtPageScrollBar::IsVisible() const {
    return !bar_->isHidden();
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
    // Qt clamps the value to the current range, so set the range first: with 0..99 in force, 150
    // is stored as 99. setValue does not emit actionTriggered, so the view gets no OnVScroll for
    // it.
    bar_->setValue(position);
}
int QtPageScrollBar::Position() const {
    return bar_->value();
}

}  // namespace zorvel
