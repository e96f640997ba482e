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

CIntroPage::CIntroPage(int pageIndex, QWidget* parent)
    : QWizardPage(parent), pageIndex_(pageIndex) {
    setMinimumSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CIntroPage::sizeHint() const {
    const Size s = IntroPageSize(logicalDpiX(), logicalDpiY());
    return {s.cx, s.cy};
}

QRect CIntroPage::PictureRect() const {
    if (pageIndex_ != kIntroPageCount - 1) return {};
    const Rect r = IntroEquationRect(logicalDpiX(), logicalDpiY());
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void CIntroPage::paintEvent(QPaintEvent*) {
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
        if (pageIndex_ == kIntroPageCount - 1) picture = IntroEquationRect(dpiX, dpiY);
        DrawIntroPage(surface, pageIndex_, w, h, picture, IntroFontsFor(surface));
    }
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

CIntroSheet::CIntroSheet(QWidget* parent) : QWizard(parent) {
    setWindowTitle(QString::fromLatin1(kIntroSheetCaption));
    setWizardStyle(QWizard::ClassicStyle);
    // A property-sheet wizard: no Finish anywhere, Next shown (disabled) on the last page.
    setOption(QWizard::HaveNextButtonOnLastPage, true);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    setOption(QWizard::NoDefaultButton, false);
    setButtonLayout(
        {QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
    UseDialogColours(*this);
    addPage(new CIntroPage1(this));
    addPage(new CIntroPage2(this));
    addPage(new CIntroPage3(this));
    addPage(new CIntroPage4(this));
    addPage(new CIntroPage5(this));
    connect(this, &QWizard::currentIdChanged, this, &CIntroSheet::OnPageChanged);
}

void CIntroSheet::showEvent(QShowEvent* event) {
    QWizard::showEvent(event);
    // With a custom button row the wizard learns its pages' size only once shown; then it
    // keeps that one size for every page, as a property sheet does.
    adjustSize();
    setFixedSize(size());
}

void CIntroSheet::OnPageChanged(int id) {
    if (id < 0 || id >= kIntroPageCount) return;
    setWindowTitle(QString::fromLatin1(kIntroPageCaptions[static_cast<std::size_t>(id)]));
    if (QAbstractButton* finish = button(QWizard::FinishButton)) finish->hide();
}

void RunIntroduction(QWidget* parent) {
    CIntroSheet sheet(parent);
    sheet.exec();
}

}  // namespace zorvel
