/*
 * Builds the preferences window from a copy of the caller's settings and takes the edited values
 * back only when OK succeeds. The constructor fills the fields and wires the buttons; accept()
 * then reads the field texts through ParseDialogInteger and hands a bad one to Refuse, which keeps
 * the window open. Until both numbers pass, the stored values stay as they were, so the caller can
 * read them after either outcome. Nothing here saves or applies the settings: that is left to
 * whoever reads the accessors.
 */
#include "gui/preferences_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>

#include "core/message_service.h"
#include "gui/accessible_keyboard.h"
#include "gui/app_texts.h"
#include "gui/dialog_style.h"

namespace zorvel {

// Trims spaces and tabs at both ends, deals with a plus sign by hand, and leaves the rest to
// std::from_chars, which ignores the locale. " +12 " becomes "12" and gives 12; "+ 5" fails,
// because from_chars skips no blanks.
std::optional<std::int32_t> ParseDialogInteger(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but not a plus, so the plus is removed here. Without the
    // second test "+-5" would then be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // The whole text must be used up: "12a" stops at the "a" and is refused. 2147483648 fails
    // through ec, being one above the 32-bit maximum.
    if (text.empty() || ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

namespace {

// The label starts without a parent; adding it to a layout that belongs to a widget gives it its
// owner.
QLabel* CentredLabel(const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text));
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

PreferencesDialog::PreferencesDialog(const Preferences& initial, MessageService& messages,
                                     QWidget* parent)
    : QDialog(parent),
      m_messages(messages),
      m_computerId(initial.computerId),
      m_allowForSem(initial.allowForSem),
      m_defaultSpeed(initial.defaultSpeed) {
    setWindowTitle(QStringLiteral("Preferences"));
    ApplyDialogColours(*this);

    auto* idBox =
        new QGroupBox(QStringLiteral("A 'Computer ID' Number, to help with identifying Printouts"));
    auto* idLayout = new QHBoxLayout(idBox);
    auto* idLabel = new QLabel(QStringLiteral("Computer ID :"));
    idLayout->addWidget(idLabel);
    // QString::number writes plain digits whatever the locale, so an unedited field always parses
    // again on OK.
    m_computerIdEdit = new QLineEdit(QString::number(initial.computerId));
    m_computerIdEdit->setObjectName(QStringLiteral("computerId"));
    idLabel->setBuddy(m_computerIdEdit);
    m_computerIdEdit->setAccessibleName(idLabel->text());
    // The label alone does not say what the number is for, so the group's title is given to screen
    // readers as the description.
    m_computerIdEdit->setAccessibleDescription(idBox->title());
    idLayout->addWidget(m_computerIdEdit);

    auto* semBox =
        new QGroupBox(QStringLiteral("Whether to allow for SEM on Curve-Fitting Data Displays"));
    auto* semLayout = new QVBoxLayout(semBox);
    // The question is shown as separate labels but gathered here, so the check box can offer it as
    // one running sentence.
    QStringList semQuestion;
    for (const char* line : {"Do you want the Curve-Fitting Results Displays to allow",
                             "for SEM (Standard Error of the Mean) ?",
                             "(This option can also be changed when you are entering",
                             "trial Curve-Fitting Values)"}) {
        semLayout->addWidget(new QLabel(QString::fromLatin1(line)));
        semQuestion << QString::fromLatin1(line);
    }
    m_semCheck = new QCheckBox(QStringLiteral("Allow for SEM"));
    m_semCheck->setObjectName(QStringLiteral("allowForSem"));
    // Any value other than 0 shows as ticked; OK writes back just 0 or 1, so a stored 5 would
    // become 1.
    m_semCheck->setChecked(initial.allowForSem != 0);
    m_semCheck->setAccessibleDescription(semQuestion.join(QLatin1Char(' ')));
    semLayout->addWidget(m_semCheck);

    auto* speedBox =
        new QGroupBox(QStringLiteral("Initial Speed Setting, when the program starts up"));
    auto* speedLayout = new QGridLayout(speedBox);
    auto* speedLabel = new QLabel(QStringLiteral("Default Microelectrode Speed (1...9, eg 5) :"));
    speedLayout->addWidget(speedLabel, 0, 0);
    m_speedEdit = new QLineEdit(QString::number(initial.defaultSpeed));
    m_speedEdit->setObjectName(QStringLiteral("defaultSpeed"));
    speedLabel->setBuddy(m_speedEdit);
    m_speedEdit->setAccessibleName(speedLabel->text());
    m_speedEdit->setMaximumWidth(48);
    speedLayout->addWidget(m_speedEdit, 0, 1);
    int row = 1;
    QStringList speedNote;
    for (const char* line : {"This controls the initial value of the Speed control",
                             "on the Toolbar, when the program starts up.",
                             "(This will also change the current speed setting)"}) {
        // The notes take rows 1 to 3, under the field's row 0, and span both columns.
        speedLayout->addWidget(CentredLabel(line), row++, 0, 1, 2);
        speedNote << QString::fromLatin1(line);
    }
    m_speedEdit->setAccessibleDescription(speedNote.join(QLatin1Char(' ')));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Enter in either field presses OK, and so runs the checks in accept().
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(idBox);
    layout->addWidget(semBox);
    layout->addWidget(speedBox);
    layout->addWidget(buttons);
    ApplyFocusRings(*this);
    // The window keeps to the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ApplyDialogFrame(*this);
}

// Leaves the keyboard in the offending field with its text selected, so the next typing replaces
// it.
bool PreferencesDialog::Refuse(QLineEdit* edit, const std::string& message) {
    m_messages.Notify(message, kAppTitle, MessageIcon::Exclamation);
    edit->setFocus();
    edit->selectAll();
    return false;
}

// QDialog::accept, which closes the dialog, is reached only at the end; each earlier return leaves
// it open with the message shown.
void PreferencesDialog::accept() {
    const auto id = ParseDialogInteger(m_computerIdEdit->text().toStdString());
    if (!id) {
        Refuse(m_computerIdEdit, kEnterIntegerMessage);
        return;
    }
    const auto speed = ParseDialogInteger(m_speedEdit->text().toStdString());
    if (!speed) {
        Refuse(m_speedEdit, kEnterIntegerMessage);
        return;
    }
    // The computer ID may be any 32-bit integer, negative ones included, but the speed has limits:
    // 0 and 10 parse and are refused here. The limits are repeated in the message and in the
    // field's label, so change them together.
    if (*speed < 1 || *speed > 9) {
        Refuse(m_speedEdit,
               QString::fromLatin1(kEnterIntegerRangeMessage).arg(1).arg(9).toStdString());
        return;
    }
    // Stored only after both checks, so a bad speed cannot leave a new computer ID behind if the
    // user then cancels.
    m_computerId = *id;
    m_allowForSem = m_semCheck->isChecked() ? 1 : 0;
    m_defaultSpeed = *speed;
    QDialog::accept();
}

}  // namespace zorvel
