/*
 * A frameless dialog of fixed size that paints its whole content into an image and lays one real
 * button over it. Size and button place follow the logical resolution, and ShowAboutBox runs it
 * modally.
 */
#include "gui/about_box.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "drawing/about_box_drawing.h"
#include "drawing/intro_texts.h"
#include "gui/accessible_keyboard.h"
#include "gui/painter_surface.h"

namespace zorvel {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_close(new QPushButton(QString::fromLatin1(kAboutClose), this)) {
    const Size size = AboutBoxSize(logicalDpiX(), logicalDpiY());
    setFixedSize(size.cx, size.cy);
    const Rect r = AboutCloseButtonRect(logicalDpiX(), logicalDpiY());
    m_close->setGeometry(r.left, r.top, r.Width(), r.Height());
    m_close->setDefault(true);
    m_close->setAutoDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    ApplyFocusRing(*m_close);
    // paintEvent covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromLatin1(kAboutProgramName));
}

void AboutDialog::paintEvent(QPaintEvent*) {
    // Painted in device pixels, with the resolution scaled alike, so the picture and the
    // texts stay sharp on high-density screens.
    const qreal ratio = devicePixelRatioF();
    const auto scaled = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    const int dpiX = scaled(logicalDpiX());
    const int dpiY = scaled(logicalDpiY());
    QImage image(scaled(width()), scaled(height()), QImage::Format_RGB32);
    {
        // The surface's scope ends before the image is tagged and drawn.
        ImageSurface surface(image, dpiX, dpiY);
        DrawAboutBox(surface, image.width(), image.height(), AboutPictureRect(dpiX, dpiY));
    }
    // Tells Qt that 900 image pixels at a ratio of 1.5 span 600 logical ones, so the picture is
    // not enlarged again.
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void ShowAboutBox(QWidget* parent) {
    AboutDialog dialog(parent);
    // exec returns only after closing, so the dialog can live on the stack.
    dialog.exec();
}

}  // namespace zorvel
