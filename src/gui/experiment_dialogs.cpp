#include "gui/experiment_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "gui/app_texts.h"
#include "gui/dialog_style.h"
#include "drawing/dialog_units.h"
#include "drawing/marked_text.h"
#include "core/message_service.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/fonts.h"
#include "gui/painter_surface.h"
#include "gui/qt_text.h"
#include "core/dialog_rules.h"

namespace zorvel {

namespace {

// Dialog units to pixels for the widget's screen.
int Dx(const QWidget& w, int units) {
    return DialogUnitsToPixelsX(units, w.logicalDpiX());
}
int Dy(const QWidget& w, int units) {
    return DialogUnitsToPixelsY(units, w.logicalDpiY());
}

void Place(QWidget& control, int x, int y, int width, int height) {
    const QWidget& parent = *control.parentWidget();
    control.setGeometry(Dx(parent, x), Dy(parent, y), Dx(parent, width), Dy(parent, height));
}

// Template font, size and colours shared by all eight dialogs.
void SetUpDialog(QDialog& d, const char* caption, const char* face, int width, int height) {
    d.setWindowTitle(FromAnsi(caption));
    d.setFont(ToQFont(Font{face, FontHeightForPoints(d.logicalDpiY(), 8), 400, false, 0}));
    d.setFixedSize(Dx(d, width), Dy(d, height));
    ApplyDialogColours(d);
}

QPushButton* AddButton(QDialog& d, const char* text, bool isDefault, int x, int y, int w, int h) {
    auto* b = new QPushButton(QString::fromLatin1(text), &d);
    b->setDefault(isDefault);
    b->setAutoDefault(isDefault);
    Place(*b, x, y, w, h);
    return b;
}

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
    : QWidget(parent), text_(std::move(text)) {}

void MarkedTextItem::SetText(std::string text) {
    text_ = std::move(text);
    update();
}

void MarkedTextItem::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_RGB32);
    {
        ImageSurface surface(image, logicalDpiX(), logicalDpiY());
        const Rect r{0, 0, width(), height()};
        surface.FillRect(r, brushLightYellow);
        surface.SetBackgroundMode(BackgroundMode::Transparent);
        surface.SetTextColour(Rgb(0, 0, 0));
        // The main frame's button font: Arial 10 pt.
        surface.SelectFont(ArialFont(10, logicalDpiY()));
        DrawMarkedText(surface, text_, r);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

// --- Start and concentration dialogs ----------------------------------------------------------

CValueDialog::CValueDialog(Kind kind, const ValueRequest& request, MessageService* messages,
                           std::function<bool()> confirmCancel, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      value_(request.value),
      low_(request.low),
      high_(request.high),
      messages_(messages),
      confirmCancel_(std::move(confirmCancel)) {
    setObjectName(kind == Kind::Start ? QStringLiteral("startDialog")
                                      : QStringLiteral("concentrationDialog"));
    edit_ = new QLineEdit(QString::fromStdString(FormatDialogNumber(value_)), this);
    edit_->setObjectName(QStringLiteral("value"));
    const std::string prompt = FormatPrompt(request.kind, low_, high_);
    if (kind == Kind::Start) {
        SetUpDialog(*this, request.caption, "Arial", 384, 203);
        auto* intro = new MarkedTextItem(kStartIntroText, this);
        Place(*intro, 22, 5, 340, 125);
        auto* item = new MarkedTextItem(prompt, this);
        item->setObjectName(QStringLiteral("prompt"));
        Place(*item, 22, 140, 285, 14);
        Place(*edit_, 316, 139, 35, 15);
        connect(AddButton(*this, "OK", true, 230, 165, 60, 20), &QPushButton::clicked, this,
                &QDialog::accept);
        connect(AddButton(*this, "Cancel", false, 95, 165, 60, 20), &QPushButton::clicked, this,
                &QDialog::reject);
    } else {
        SetUpDialog(*this, request.caption, "MS Sans Serif", 352, 61);
        auto* item = new MarkedTextItem(prompt, this);
        item->setObjectName(QStringLiteral("prompt"));
        Place(*item, 15, 10, 275, 16);
        Place(*edit_, 300, 10, 35, 16);
        connect(AddButton(*this, "OK", true, 215, 40, 50, 14), &QPushButton::clicked, this,
                &QDialog::accept);
        connect(AddButton(*this, "Cancel", false, 85, 40, 50, 14), &QPushButton::clicked, this,
                &QDialog::reject);
    }
    edit_->setFocus();
    edit_->selectAll();
}

void CValueDialog::PlaceUnder(const DialogPlacement& placement) {
    move(DialogLeft(placement, width()), placement.top);
}

void CValueDialog::accept() {
    const std::string text = edit_->text().toStdString();
    const ValueCheck check = kind_ == Kind::Start
                                 ? CheckStartDialogValue(text, low_, high_)
                                 : CheckConcentrationDialogValue(text, low_, high_);
    if (!check.accepted) {
        ShowValidationMessage(messages_, this, check.message);
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    value_ = check.value;
    QDialog::accept();
}

void CValueDialog::reject() {
    if (kind_ == Kind::Concentration && confirmCancel_ && !confirmCancel_()) {
        return;  // No: the dialog stays with what was typed
    }
    QDialog::reject();
}

// --- Finishing options ------------------------------------------------------------------------

CFinishOptionsDialog::CFinishOptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("finishDialog"));
    SetUpDialog(*this, kFinishOptionsCaption, "MS Sans Serif", 222, 116);
    auto* label = new QLabel(QStringLiteral("Choose an option:"), this);
    Place(*label, 30, 10, 170, 10);
    // "&&" in the template shows one ampersand.
    const char* texts[3] = {"Continue with the Experiment",
                            "Cancel this group of cells, && start with a new set",
                            "Finish the Experiment (you may resume it later)"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(QString::fromLatin1(texts[i]), this);
        options_[i]->setObjectName(QStringLiteral("option%1").arg(i));
        Place(*options_[i], 30, 30 + 15 * i, 170, 10);
    }
    options_[0]->setChecked(true);
    connect(AddButton(*this, "OK", true, 75, 90, 65, 15), &QPushButton::clicked, this,
            &QDialog::accept);
}

int CFinishOptionsDialog::Selection() const {
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked()) return i;
    return 0;
}

// --- Notices ----------------------------------------------------------------------------------

CPaneNoticeDialog::CPaneNoticeDialog(Notice notice, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("noticeDialog"));
    const NoticeText& t = GetNoticeText(notice);
    struct Template {
        int width, height;
    };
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
    for (int i = 0; i < lines; ++i) {
        auto* label = new QLabel(FromAnsi(t.lines[static_cast<std::size_t>(i)]), this);
        label->setAlignment(t.centred ? Qt::AlignHCenter | Qt::AlignTop
                                      : Qt::AlignLeft | Qt::AlignTop);
        Place(*label, 8, 7 + 12 * i, size.width - 16, 10);
    }
    const int okTop = 7 + 12 * lines + 6;
    connect(AddButton(*this, "OK", true, size.width / 2 - 25, okTop, 50, 14), &QPushButton::clicked,
            this, &QDialog::accept);
}

void CPaneNoticeDialog::PlaceUnder(const DialogPlacement& placement) {
    move(DialogLeft(placement, width()), placement.top);
}

// --- The student's answers --------------------------------------------------------------------

QtStudentDialogs::QtStudentDialogs(QWidget* owner, MessageService* messages)
    : owner_(owner), messages_(messages) {}

DialogPlacement QtStudentDialogs::Placement() const {
    Rect r = paneRect_ ? paneRect_() : Rect{};
    if (owner_ != nullptr) {
        const QPoint topLeft = owner_->mapToGlobal(QPoint(r.left, r.top));
        const QPoint bottomRight = owner_->mapToGlobal(QPoint(r.right, r.bottom));
        r = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
    }
    return PlacementUnderPane(r.left, r.top, r.right, r.bottom);
}

std::optional<double> QtStudentDialogs::AskStartValue(const ValueRequest& request) {
    CValueDialog dialog(CValueDialog::Kind::Start, request, messages_, {}, owner_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

std::optional<double> QtStudentDialogs::AskConcentration(
    const ValueRequest& request, const std::function<bool()>& confirmCancel) {
    CValueDialog dialog(CValueDialog::Kind::Concentration, request, messages_, confirmCancel,
                        owner_);
    dialog.PlaceUnder(Placement());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

int QtStudentDialogs::AskFinishOption() {
    CFinishOptionsDialog dialog(owner_);
    if (dialog.exec() != QDialog::Accepted) return kFinishClosed;
    return dialog.Selection();
}

void QtStudentDialogs::ShowNotice(Notice notice) {
    CPaneNoticeDialog dialog(notice, owner_);
    dialog.PlaceUnder(Placement());
    dialog.exec();
}

bool QtStudentDialogs::AskYesNo(const Question& question) {
    if (messages_ == nullptr) {
        const auto answer = QMessageBox::question(
            owner_, QString::fromStdString(question.caption), QString::fromStdString(question.text),
            QMessageBox::Yes | QMessageBox::No,
            question.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        return answer == QMessageBox::Yes;
    }
    return messages_->Ask(
               question.text, question.caption, MessageButtons::YesNo, MessageIcon::Question,
               question.defaultNo ? MessageAnswer::No : MessageAnswer::Yes) == MessageAnswer::Yes;
}

}  // namespace zorvel
