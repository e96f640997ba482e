/*
 * Asks for the trial value of a curve fit, below an explanation painted straight onto the dialog.
 * The constructor places the controls and fills them from the request; accept checks the typed
 * text and stores the result in m_answer, which the caller reads through Answer. Until a value
 * passes the check, m_answer still holds the request, so after Cancel it gives the incoming
 * values. paintEvent composes background and explanation in an image first and then copies that to
 * the dialog.
 */
#include "gui/trial_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include "core/message_service.h"
#include "core/trial_dialog_rules.h"
#include "drawing/dialog_units.h"
#include "drawing/fonts.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "gui/accessible_keyboard.h"
#include "gui/accessible_view.h"
#include "gui/app_texts.h"
#include "gui/dialog_style.h"
#include "gui/painter_surface.h"
#include "gui/qt_text.h"

namespace zorvel {

namespace {

// The template, in dialog units.
constexpr int kWidth = 250;
constexpr int kHeight = 150;

// The controls and the painted explanation both take their font from here, so the two match at the
// given resolution.
Font DialogFont(int logPixelsY) {
    return Font{"MS Sans Serif", FontHeightForPoints(logPixelsY, 8), 400, false, 0};
}

// The control must already have a parent, whose resolution sets the scale from dialog units to
// pixels.
void Place(QWidget& control, int x, int y, int width, int height) {
    const QWidget& parent = *control.parentWidget();
    const Rect r = DialogUnitsRect(x, y, width, height, parent.logicalDpiX(), parent.logicalDpiY());
    control.setGeometry(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

CurveFitTrialDialog::CurveFitTrialDialog(const TrialRequest& request, MessageService* messages,
                                         QWidget* parent)
    : QDialog(parent),
      m_kind(request.kind),
      m_answer{request.value, request.allowForSem},
      m_messages(messages) {
    setObjectName(QStringLiteral("trialDialog"));
    setWindowTitle(QString::fromLatin1(kTrialDialogCaption));
    setFont(ToQFont(DialogFont(logicalDpiY())));
    // The controls sit at computed positions without a Qt layout and would not follow a resize, so
    // the size is fixed.
    setFixedSize(DialogUnitsToPixelsX(kWidth, logicalDpiX()),
                 DialogUnitsToPixelsY(kHeight, logicalDpiY()));
    ApplyDialogColours(*this);
    ApplyDialogFrame(*this);

    auto* prompt = new QLabel(QString::fromLatin1(kTrialPrompt), this);
    Place(*prompt, 30, 106, 70, 10);
    m_edit = new QLineEdit(QString::fromStdString(FormatDialogNumber(request.value)), this);
    m_edit->setObjectName(QStringLiteral("value"));
    Place(*m_edit, 100, 104, 60, 13);
    prompt->setBuddy(m_edit);
    // The explanation is painted on the dialog: readers get it as the field's description.
    setAccessibleDescription(ReadableText(TrialExplanation(m_kind)).trimmed());
    m_edit->setAccessibleName(prompt->text());
    m_edit->setAccessibleDescription(accessibleDescription());
    m_allowForSem = new QCheckBox(QString::fromLatin1(kAllowForSemText), this);
    m_allowForSem->setObjectName(QStringLiteral("allowForSem"));
    m_allowForSem->setChecked(request.allowForSem);
    Place(*m_allowForSem, 170, 105, 70, 10);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    Place(*ok, 55, 126, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Place(*cancel, 145, 126, 50, 14);
    // accept is virtual, so this connection reaches the override below and its check, also when
    // Enter triggers the default button.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyFocusRings(*this);
    m_edit->setFocus();
    m_edit->selectAll();
}

void CurveFitTrialDialog::accept() {
    const ValueCheck check = CheckTrialValue(m_edit->text().toStdString(), m_kind);
    if (!check.accepted) {
        if (m_messages != nullptr) {
            m_messages->Ask(check.message, kAppTitle, MessageButtons::Ok, MessageIcon::Exclamation,
                            MessageAnswer::Ok);
        } else {
            QMessageBox::warning(this, QString::fromLatin1(kAppTitle),
                                 QString::fromStdString(check.message));
        }
        m_edit->setFocus();
        m_edit->selectAll();
        // Returning without QDialog::accept keeps the dialog open, with the rejected text selected
        // for retyping and m_answer untouched.
        return;
    }
    // Stored before QDialog::accept, which closes the dialog and emits the signals on which a
    // caller may read Answer.
    m_answer = {check.value, m_allowForSem->isChecked()};
    QDialog::accept();
}

void CurveFitTrialDialog::paintEvent(QPaintEvent*) {
    // The explanation sits in (6 cw, ch, right - 6 cw, bottom), cw and ch from the font the
    // fresh surface starts with (the system's default, not the dialog's); it is drawn in the
    // dialog bar font with a transparent background.
    QImage image(size(), QImage::Format_RGB32);
    {
        ImageSurface surface(image, logicalDpiX(), logicalDpiY());
        // Must be read before SelectFont below, while the surface still has its starting font.
        // With cw = 7, ch = 16 and a width of 400, the text rectangle runs from x = 42 to 358 and
        // starts at y = 16.
        const TextMetrics tm = surface.GetTextMetrics();
        const int cw = tm.tmAveCharWidth;
        const int ch = tm.tmHeight;
        // An image created by size alone has undefined pixels, so the fill has to cover all of it.
        surface.FillRect(Rect{0, 0, width(), height()}, brushLightYellow);
        surface.SetBackgroundMode(BackgroundMode::Transparent);
        surface.SetTextColour(Rgb(0, 0, 0));
        surface.SelectFont(DialogFont(logicalDpiY()));
        DrawMarkedText(surface, TrialExplanation(m_kind),
                       Rect{6 * cw, ch, width() - 6 * cw, height()});
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

}  // namespace zorvel
