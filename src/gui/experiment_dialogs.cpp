/*
 * Asks the student for values and choices in modal dialogs and shows notices, laid out in dialog
 * units that are turned into pixels for the widget's own resolution. QtStudentDialogs is the way
 * in: its calls build a dialog on the stack, run it and read the result before it is destroyed.
 * ValueDialog stays open until its text passes the check for its kind, so an accepted dialog holds
 * a checked number. Validation messages and yes/no questions go through the MessageService when
 * there is one, otherwise through a Qt message box.
 */
#include "gui/experiment_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "core/dialog_rules.h"
#include "core/message_service.h"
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

// Dialog units to pixels for the widget's screen.
int Dx(const QWidget& w, int units) {
    return DialogUnitsToPixelsX(units, w.logicalDpiX());
}
int Dy(const QWidget& w, int units) {
    return DialogUnitsToPixelsY(units, w.logicalDpiY());
}

// The control must already have its parent widget, because the resolution for the conversion is
// read from there.
void Place(QWidget& control, int x, int y, int width, int height) {
    const QWidget& parent = *control.parentWidget();
    control.setGeometry(Dx(parent, x), Dy(parent, y), Dx(parent, width), Dy(parent, height));
}

// Template font, size and colours shared by all eight dialogs.
void SetUpDialog(QDialog& d, const char* caption, const char* face, int width, int height) {
    d.setWindowTitle(FromAnsi(caption));
    d.setFont(ToQFont(Font{face, FontHeightForPoints(d.logicalDpiY(), 8), 400, false, 0}));
    // No layout manages these dialogs: Place gives the controls fixed rectangles that would not
    // follow a resize.
    d.setFixedSize(Dx(d, width), Dy(d, height));
    ApplyDialogColours(d);
    // Changing the window flags hides a window that is already on screen, so this belongs in the
    // constructors, before exec().
    ApplyDialogFrame(d);
}

QPushButton* AddButton(QDialog& d, const char* text, bool isDefault, int x, int y, int w, int h) {
    auto* b = new QPushButton(QString::fromLatin1(text), &d);
    b->setDefault(isDefault);
    // A push button in a dialog is auto-default unless told otherwise and would take over Enter
    // when focused; switching this off for Cancel keeps Enter on OK.
    b->setAutoDefault(isDefault);
    Place(*b, x, y, w, h);
    return b;
}

// The answer is dropped because OK is the one button. Without a service, the Qt box gets the
// dialog as its parent and so is modal over it.
void ShowValidationMessage(MessageService* messages, QWidget* parent, const std::string& text) {
    if (messages != nullptr) {
        messages->Ask(text, kAppTitle, MessageButtons::Ok, MessageIcon::Exclamation,
                      MessageAnswer::Ok);
        return;
    }
    QMessageBox::warning(parent, QString::fromLatin1(kAppTitle), QString::fromStdString(text));
}

}  // namespace

// --- Owner-drawn text ----------------------------------------------------------------------

MarkedTextItem::MarkedTextItem(std::string text, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)) {}

void MarkedTextItem::SetText(std::string text) {
    m_text = std::move(text);
    // This only queues a repaint, so several changes in a row are painted once, with the last
    // text.
    update();
}

// Draws into an image of the widget's size with the program's own drawing routines, then copies
// the finished picture to the widget in one step. The inner block ends the surface's life before
// the image is read.
void MarkedTextItem::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_RGB32);
    {
        ImageSurface surface(image, logicalDpiX(), logicalDpiY());
        const Rect r{0, 0, width(), height()};
        // A new QImage has undefined pixels, so the whole rectangle is filled before the text goes
        // over it.
        surface.FillRect(r, brushLightYellow);
        surface.SetBackgroundMode(BackgroundMode::Transparent);
        surface.SetTextColour(Rgb(0, 0, 0));
        // The main frame's button font: Arial 10 pt.
        surface.SelectFont(ArialFont(10, logicalDpiY()));
        DrawMarkedText(surface, m_text, r);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

// --- Start and concentration dialogs ----------------------------------------------------------

ValueDialog::ValueDialog(Kind kind, const ValueRequest& request, MessageService* messages,
                         std::function<bool()> confirmCancel, QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_value(request.value),
      m_low(request.low),
      m_high(request.high),
      m_messages(messages),
      m_confirmCancel(std::move(confirmCancel)) {
    setObjectName(kind == Kind::Start ? QStringLiteral("startDialog")
                                      : QStringLiteral("concentrationDialog"));
    // Made before the branch on the kind, since both layouts label and place it.
    m_edit = new QLineEdit(QString::fromStdString(FormatDialogNumber(m_value)), this);
    m_edit->setObjectName(QStringLiteral("value"));
    const std::string prompt = FormatPrompt(request.kind, m_low, m_high);
    // The painted question names the field for screen readers.
    m_edit->setAccessibleName(ReadableText(prompt).trimmed());
    if (kind == Kind::Start) {
        SetUpDialog(*this, request.caption, "Arial", 384, 203);
        auto* intro = new MarkedTextItem(kStartIntroText, this);
        Place(*intro, 22, 5, 340, 125);
        setAccessibleDescription(ReadableText(kStartIntroText).trimmed());
        // Repeated on the edit because that is where the focus lies when the dialog opens.
        m_edit->setAccessibleDescription(accessibleDescription());
        auto* item = new MarkedTextItem(prompt, this);
        item->setObjectName(QStringLiteral("prompt"));
        item->SetLabelled(m_edit);
        Place(*item, 22, 140, 285, 14);
        Place(*m_edit, 316, 139, 35, 15);
        // The slot is virtual, so a click runs ValueDialog::accept with its check, not the base
        // version directly.
        connect(AddButton(*this, "OK", true, 230, 165, 60, 20), &QPushButton::clicked, this,
                &QDialog::accept);
        connect(AddButton(*this, "Cancel", false, 95, 165, 60, 20), &QPushButton::clicked, this,
                &QDialog::reject);
    } else {
        SetUpDialog(*this, request.caption, "MS Sans Serif", 352, 61);
        auto* item = new MarkedTextItem(prompt, this);
        item->setObjectName(QStringLiteral("prompt"));
        item->SetLabelled(m_edit);
        Place(*item, 15, 10, 275, 16);
        Place(*m_edit, 300, 10, 35, 16);
        connect(AddButton(*this, "OK", true, 215, 40, 50, 14), &QPushButton::clicked, this,
                &QDialog::accept);
        connect(AddButton(*this, "Cancel", false, 85, 40, 50, 14), &QPushButton::clicked, this,
                &QDialog::reject);
    }
    ApplyFocusRings(*this);
    m_edit->setFocus();
    // With the old value selected, the first key typed replaces it.
    m_edit->selectAll();
}

// The width was fixed in the constructor, so the position can be worked out before the dialog is
// shown.
void ValueDialog::PlaceUnder(const DialogPlacement& placement) {
    move(DialogLeft(placement, width()), placement.top);
}

// Closes the dialog only when the text passes the check for its kind. Until then m_value keeps the
// number from the request, and refused text stays in the field for correction.
void ValueDialog::accept() {
    const std::string text = m_edit->text().toStdString();
    const ValueCheck check = m_kind == Kind::Start
                                 ? CheckStartDialogValue(text, m_low, m_high)
                                 : CheckConcentrationDialogValue(text, m_low, m_high);
    if (!check.accepted) {
        ShowValidationMessage(m_messages, this, check.message);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // Stored before the base call, which ends exec() and lets the caller read the value.
    m_value = check.value;
    QDialog::accept();
}

// Cancel, Escape and the close box all arrive here. Only a concentration dialog with a callback
// asks first; the start dialog closes at once.
void ValueDialog::reject() {
    // The callback is tested before it is called, because calling an empty std::function throws.
    if (m_kind == Kind::Concentration && m_confirmCancel && !m_confirmCancel()) {
        return;  // No: the dialog stays with what was typed
    }
    QDialog::reject();
}

// --- Finishing options ------------------------------------------------------------------------

FinishOptionsDialog::FinishOptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("finishDialog"));
    SetUpDialog(*this, kFinishOptionsCaption, "MS Sans Serif", 222, 116);
    auto* label = new QLabel(QStringLiteral("Choose an option:"), this);
    Place(*label, 30, 10, 170, 10);
    // "&&" in the template shows one ampersand.
    const char* texts[3] = {"Continue with the Experiment",
                            "Cancel this group of cells, && start with a new set",
                            "Finish the Experiment (you may resume it later)"};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(texts[i]), this);
        m_options[i]->setObjectName(QStringLiteral("option%1").arg(i));
        // The rows start at 30, 45 and 60 and are 10 high, so the last ends at 70, clear of the OK
        // button at 90.
        Place(*m_options[i], 30, 30 + 15 * i, 170, 10);
    }
    // Radio buttons under one parent exclude each other, so with one checked from the start a
    // click cannot leave the group without a choice.
    m_options[0]->setChecked(true);
    label->setBuddy(m_options[0]);
    // The focus moves between the options and not to the label, so each option carries the
    // question itself.
    for (QRadioButton* option : m_options) option->setAccessibleDescription(label->text());
    connect(AddButton(*this, "OK", true, 75, 90, 65, 15), &QPushButton::clicked, this,
            &QDialog::accept);
    ApplyFocusRings(*this);
}

// Gives the checked row, 0 to 2, in the order of the constructor's texts; reordering those changes
// what the number means to the caller.
int FinishOptionsDialog::Selection() const {
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked()) return i;
    return 0;
}

// --- Notices ----------------------------------------------------------------------------------

PaneNoticeDialog::PaneNoticeDialog(Notice notice, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("noticeDialog"));
    const NoticeText& t = GetNoticeText(notice);
    struct Template {
        int width, height;
    };
    // Also the size for a notice without a case of its own below.
    Template size{192, 81};
    switch (notice) {
        case Notice::ElectrodeBroken:
            size = {192, 81};
            break;
        case Notice::AllCellsPiercedPartOne:
        case Notice::AllCellsPiercedPartTwo:
            size = {247, 95};
            break;
        case Notice::InitiateActionPotential:
            size = {186, 61};
            break;
    }
    SetUpDialog(*this, t.caption, "MS Sans Serif", size.width, size.height);
    const int lines = static_cast<int>(t.lines.size());
    QStringList said;
    for (const char* line : t.lines) said << ReadableText(line);
    // The whole notice with the focused OK, so a reader says it when the notice opens.
    setAccessibleDescription(said.join(QLatin1Char(' ')));
    for (int i = 0; i < lines; ++i) {
        auto* label = new QLabel(FromAnsi(t.lines[static_cast<std::size_t>(i)]), this);
        label->setAlignment(t.centred ? Qt::AlignHCenter | Qt::AlignTop
                                      : Qt::AlignLeft | Qt::AlignTop);
        // Lines are 12 units apart and 10 high, and the width leaves a margin of 8 on both sides.
        Place(*label, 8, 7 + 12 * i, size.width - 16, 10);
    }
    // The button moves down with the number of lines: two give 7 + 24 + 6 = 37, so it ends at 51.
    // The dialog's height does not follow, so a notice that gains lines may need a larger size in
    // the switch.
    const int okTop = 7 + 12 * lines + 6;
    // Half the width less half the button centres it: for 192 units it starts at 71 and ends at
    // 121, with 71 left over.
    QPushButton* ok = AddButton(*this, "OK", true, size.width / 2 - 25, okTop, 50, 14);
    ok->setAccessibleDescription(accessibleDescription());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ApplyFocusRings(*this);
}

void PaneNoticeDialog::PlaceUnder(const DialogPlacement& placement) {
    move(DialogLeft(placement, width()), placement.top);
}

// --- The student's answers --------------------------------------------------------------------

QtStudentDialogs::QtStudentDialogs(QWidget* owner, MessageService* messages)
    : m_owner(owner), m_messages(messages) {}

// Turns the pane's rectangle from the owner's coordinates into screen coordinates, in which a
// dialog is moved. With the owner's corner at (100, 50), a pane from (10, 20) to (210, 120)
// becomes (110, 70) to (310, 170). Without a rectangle callback a default Rect is used, and
// without an owner the numbers pass unchanged.
DialogPlacement QtStudentDialogs::Placement() const {
    Rect r = m_paneRect ? m_paneRect() : Rect{};
    if (m_owner != nullptr) {
        const QPoint topLeft = m_owner->mapToGlobal(QPoint(r.left, r.top));
        const QPoint bottomRight = m_owner->mapToGlobal(QPoint(r.right, r.bottom));
        r = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
    }
    return PlacementUnderPane(r.left, r.top, r.right, r.bottom);
}

// The empty callback lets Cancel close at once, and the position is left to Qt. An empty result
// means the student cancelled, which keeps it distinct from an entered 0.
std::optional<double> QtStudentDialogs::AskStartValue(const ValueRequest& request) {
    ValueDialog dialog(ValueDialog::Kind::Start, request, m_messages, {}, m_owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

std::optional<double> QtStudentDialogs::AskConcentration(
    const ValueRequest& request, const std::function<bool()>& confirmCancel) {
    ValueDialog dialog(ValueDialog::Kind::Concentration, request, m_messages, confirmCancel,
                       m_owner);
    // Moved before exec(), so the dialog first appears in its place.
    dialog.PlaceUnder(Placement());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

int QtStudentDialogs::AskFinishOption() {
    FinishOptionsDialog dialog(m_owner);
    // There is no Cancel button, so this is Escape or the close box; the checked row is then
    // ignored.
    if (dialog.exec() != QDialog::Accepted) return kFinishClosed;
    return dialog.Selection();
}

void QtStudentDialogs::ShowNotice(Notice notice) {
    PaneNoticeDialog dialog(notice, m_owner);
    dialog.PlaceUnder(Placement());
    // Blocks until the notice is closed; the result is dropped, since OK and Escape mean the same
    // here.
    dialog.exec();
}

// Any answer other than Yes counts as no on both paths. The question's defaultNo selects the
// default button, so it decides what a bare Enter answers.
bool QtStudentDialogs::AskYesNo(const Question& question) {
    if (m_messages == nullptr) {
        const auto answer = QMessageBox::question(
            m_owner, QString::fromStdString(question.caption),
            QString::fromStdString(question.text), QMessageBox::Yes | QMessageBox::No,
            question.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        return answer == QMessageBox::Yes;
    }
    return m_messages->Ask(
               question.text, question.caption, MessageButtons::YesNo, MessageIcon::Question,
               question.defaultNo ? MessageAnswer::No : MessageAnswer::Yes) == MessageAnswer::Yes;
}

}  // namespace zorvel
