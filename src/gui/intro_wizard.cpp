#include "gui/intro_wizard.h"

#include <QAbstractButton>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QShowEvent>
#include <cmath>

#include "drawing/intro_drawing.h"
#include "drawing/intro_texts.h"
#include "gui/accessible_keyboard.h"
#include "gui/dialog_style.h"
#include "gui/painter_surface.h"
#include "gui/qt_text.h"

namespace zorvel {

namespace {

// Light yellow dialogs (static texts and buttons sit on it).
void UseDialogColours(QWidget& w) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

}  // namespace

IntroPage::IntroPage(int pageIndex, QWidget* parent) : QWizardPage(parent), m_pageIndex(pageIndex) {
    setMinimumSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize IntroPage::sizeHint() const {
    const Size s = IntroPageSize(logicalDpiX(), logicalDpiY());
    return {s.cx, s.cy};
}

QRect IntroPage::PictureRect() const {
    if (m_pageIndex != kIntroPageCount - 1) return {};
    const Rect r = IntroEquationRect(logicalDpiX(), logicalDpiY());
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void IntroPage::paintEvent(QPaintEvent*) {
    // Draw in device pixels (sharp on high-density screens): the layout follows the client
    // size and the resolution, so both are scaled together.
    const qreal ratio = devicePixelRatioF();
    const int w = static_cast<int>(std::lround(width() * ratio));
    const int h = static_cast<int>(std::lround(height() * ratio));
    const int dpiX = static_cast<int>(std::lround(logicalDpiX() * ratio));
    const int dpiY = static_cast<int>(std::lround(logicalDpiY() * ratio));
    QImage image(w, h, QImage::Format_RGB32);
    {
        ImageSurface surface(image, dpiX, dpiY);
        Rect picture{};
        if (m_pageIndex == kIntroPageCount - 1) picture = IntroEquationRect(dpiX, dpiY);
        DrawIntroPage(surface, m_pageIndex, w, h, picture, IntroFontsFor(surface));
    }
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

IntroSheet::IntroSheet(QWidget* parent) : QWizard(parent) {
    setWindowTitle(QString::fromLatin1(kIntroSheetCaption));
    setWizardStyle(QWizard::ClassicStyle);
    // A property-sheet wizard: no Finish anywhere, Next shown (disabled) on the last page.
    setOption(QWizard::HaveNextButtonOnLastPage, true);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    setOption(QWizard::NoDefaultButton, false);
    setButtonLayout(
        {QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
    UseDialogColours(*this);
    addPage(new IntroPage1(this));
    addPage(new IntroPage2(this));
    addPage(new IntroPage3(this));
    addPage(new IntroPage4(this));
    addPage(new IntroPage5(this));
    connect(this, &QWizard::currentIdChanged, this, &IntroSheet::OnPageChanged);
    ApplyFocusRings(*this);
    ApplyDialogFrame(*this);  // its size is fixed once shown
}

void IntroSheet::showEvent(QShowEvent* event) {
    QWizard::showEvent(event);
    // With a custom button row the wizard learns its pages' size only once shown; then it
    // keeps that one size for every page, as a property sheet does.
    adjustSize();
    setFixedSize(size());
}

void IntroSheet::OnPageChanged(int id) {
    if (id < 0 || id >= kIntroPageCount) return;
    setWindowTitle(QString::fromLatin1(kIntroPageCaptions[static_cast<std::size_t>(id)]));
    if (QAbstractButton* finish = button(QWizard::FinishButton)) finish->hide();
}

void RunIntroduction(QWidget* parent) {
    IntroSheet sheet(parent);
    sheet.exec();
}

}  // namespace zorvel
