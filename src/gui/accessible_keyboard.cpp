#include "gui/accessible_keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <deque>

namespace zorvel {

namespace {

// The application's style with a ring over focused buttons. Fusion's focus mark is a faint
// outline and other styles' a 1-pixel dotted one: neither is easy to find on a large screen.
class FocusRingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // The style keeps each button face it draws in a picture cache keyed by the palette's
        // identity, and every button holds its own copy of the same palette: equal palettes
        // are given one identity here, so that buttons of one size share one face.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != PE_PanelButtonCommand || button == nullptr) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionButton shared(*button);
        shared.palette = SharedPalette(button->palette);
        QProxyStyle::drawPrimitive(element, &shared, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if ((option->state & State_HasFocus) == 0) return;
        QRectF ring;
        switch (element) {
            case CE_PushButton:
                ring = QRectF(option->rect).adjusted(3, 3, -3, -3);
                break;
            case CE_RadioButton:
                ring = QRectF(subElementRect(SE_RadioButtonFocusRect, option, widget))
                           .adjusted(-1, -1, 1, 1);
                break;
            case CE_CheckBox:
                ring = QRectF(subElementRect(SE_CheckBoxFocusRect, option, widget))
                           .adjusted(-1, -1, 1, 1);
                break;
            default:
                return;
        }
        if (ring.isEmpty()) return;
        painter->save();
        QPen pen(option->palette.color(QPalette::ButtonText), kFocusRingWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawRect(ring);
        painter->restore();
    }

private:
    // The first palette seen that equals `palette` (a few at most: enabled, disabled, ...).
    const QPalette& SharedPalette(const QPalette& palette) const {
        for (const QPalette& known : m_palettes) {
            if (known == palette) return known;
        }
        if (m_palettes.size() >= kMaxPalettes) m_palettes.pop_front();
        m_palettes.push_back(palette);
        return m_palettes.back();
    }

    static constexpr std::size_t kMaxPalettes = 8;
    mutable std::deque<QPalette> m_palettes;
};

QStyle* SharedFocusRingStyle() {
    // One per application object, deleted with it; a fresh copy of the application's style is
    // its base, so buttons look exactly as before apart from the ring.
    static QPointer<QStyle> style;
    if (style == nullptr && qApp != nullptr) {
        style = MakeFocusRingStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

QStyle* MakeFocusRingStyle(QStyle* base) {
    return new FocusRingStyle(base);
}

void ApplyFocusRing(QAbstractButton& button) {
    if (QStyle* style = SharedFocusRingStyle()) button.setStyle(style);
}

void ApplyFocusRings(QWidget& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button) != nullptr ||
            qobject_cast<QRadioButton*>(button) != nullptr ||
            qobject_cast<QCheckBox*>(button) != nullptr) {
            ApplyFocusRing(*button);
        }
    }
}

std::optional<ScrollCode> ScrollCodeForKey(int key, bool control) {
    switch (key) {
        case Qt::Key_PageUp:
            return ScrollCode::PageUp;
        case Qt::Key_PageDown:
            return ScrollCode::PageDown;
        case Qt::Key_Home:
            return control ? std::optional(ScrollCode::Top) : std::nullopt;
        case Qt::Key_End:
            return control ? std::optional(ScrollCode::Bottom) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace zorvel
