#include "gui/trial_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include "gui/app_texts.h"
#include "gui/dialog_style.h"
#include "drawing/dialog_units.h"
#include "drawing/marked_text.h"
#include "core/message_service.h"
#include "drawing/shared_drawing_objects.h"
#include "core/trial_dialog_rules.h"
#include "drawing/fonts.h"
#include "gui/painter_surface.h"
#include "gui/qt_text.h"

namespace zorvel {

namespace {

// The template, in dialog units.
constexpr int kWidth = 250;
constexpr int kHeight = 150;

Font DialogFont(int logPixelsY) {
    return Font{"MS Sans Serif", FontHeightForPoints(logPixelsY, 8), 400, false, 0};
}

void Place(QWidget& control, int x, int y, int width, int height) {
    const QWidget& parent = *control.parentWidget();
    const Rect r = DialogUnitsRect(x, y, width, height, parent.logicalDpiX(), parent.logicalDpiY());
    control.setGeometry(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

CCurveFitTrialDlg::CCurveFitTrialDlg(const TrialRequest& request, MessageService* messages,
                                     QWidget* parent)
    : QDialog(parent),
      kind_(request.kind),
      answer_{request.value, request.allowForSem},
      messages_(messages) {
    setObjectName(QStringLiteral("trialDialog"));
    setWindowTitle(QString::fromLatin1(kTrialDialogCaption));
    setFont(ToQFont(DialogFont(logicalDpiY())));
    setFixedSize(DialogUnitsToPixelsX(kWidth, logicalDpiX()),
                 DialogUnitsToPixelsY(kHeight, logicalDpiY()));
    ApplyDialogColours(*this);

    auto* prompt = new QLabel(QString::fromLatin1(kTrialPrompt), this);
    Place(*prompt, 30, 106, 70, 10);
    edit_ = new QLineEdit(QString::fromStdString(FormatDialogNumber(request.value)), this);
    edit_->setObjectName(QStringLiteral("value"));
    Place(*edit_, 100, 104, 60, 13);
    allowForSem_ = new QCheckBox(QString::fromLatin1(kAllowForSemText), this);
    allowForSem_->setObjectName(QStringLiteral("allowForSem"));
    allowForSem_->setChecked(request.allowForSem);
    Place(*allowForSem_, 170, 105, 70, 10);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    Place(*ok, 55, 126, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Place(*cancel, 145, 126, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    edit_->setFocus();
    edit_->selectAll();
}

void CCurveFitTrialDlg::accept() {
    const ValueCheck check = CheckTrialValue(edit_->text().toStdString(), kind_);
    if (!check.accepted) {
        if (messages_ != nullptr) {
            messages_->Ask(check.message, kAppTitle, MessageButtons::Ok, MessageIcon::Exclamation,
                           MessageAnswer::Ok);
        } else {
            QMessageBox::warning(this, QString::fromLatin1(kAppTitle),
                                 QString::fromStdString(check.message));
        }
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    answer_ = {check.value, allowForSem_->isChecked()};
    QDialog::accept();
}

void CCurveFitTrialDlg::paintEvent(QPaintEvent*) {
    // The explanation sits in (6 cw, ch, right - 6 cw, bottom), cw and ch from the font the
    // fresh surface starts with (the system's default, not the dialog's); it is drawn in the
    // dialog bar font with a transparent background.
    QImage image(size(), QImage::Format_RGB32);
    {
        ImageSurface surface(image, logicalDpiX(), logicalDpiY());
        const TextMetrics tm = surface.GetTextMetrics();
        const int cw = tm.tmAveCharWidth;
        const int ch = tm.tmHeight;
        surface.FillRect(Rect{0, 0, width(), height()}, brushLightYellow);
        surface.SetBackgroundMode(BackgroundMode::Transparent);
        surface.SetTextColour(Rgb(0, 0, 0));
        surface.SelectFont(DialogFont(logicalDpiY()));
        DrawMarkedText(surface, TrialExplanation(kind_),
                       Rect{6 * cw, ch, width() - 6 * cw, height()});
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

}  // namespace zorvel
