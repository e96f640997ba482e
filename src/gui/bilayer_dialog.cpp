/*
 * Asks for the numbers of open potassium and sodium channels with two rows of radio buttons. Each
 * row is a button group whose ids are a base plus the number shown, so a choice is turned into a
 * button by adding the base and read back by subtracting it. The chooser at the end fills the
 * dialog with the current choice, runs it and returns the new one.
 */
#include "gui/bilayer_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/accessible_keyboard.h"
#include "gui/dialog_style.h"

namespace zorvel {

namespace {
// Buttons run from 0 to kMaxOpen inclusive: the one labelled 0 gets firstId itself, the one
// labelled 1 gets firstId + 1. Selected and the button getters rely on this numbering.
QGroupBox* MakeGroup(const QString& title, QButtonGroup* group, int firstId, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(18);
    for (int n = 0; n <= bilayer::kMaxOpen; ++n) {
        auto* button = new QRadioButton(QString::number(n), box);
        // The label is only a number, so the description tells a screen reader which channel it
        // counts.
        button->setAccessibleDescription(title);
        group->addButton(button, firstId + n);
        row->addWidget(button);
    }
    row->addStretch();
    return box;
}

// The group reports -1 when no button is checked, which counts as 0 open channels.
int Selected(const QButtonGroup* group, int firstId) {
    const int id = group->checkedId();
    return id < 0 ? 0 : std::clamp(id - firstId, 0, bilayer::kMaxOpen);
}
}  // namespace

BilayerDialog::BilayerDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Bilayer - Choose Numbers of Open Channels"));
    ApplyDialogColours(*this);

    m_kGroup = new QButtonGroup(this);
    m_naGroup = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeGroup(QStringLiteral("Choose the number of open Potassium Channels"),
                                m_kGroup, kFirstKId, this));
    layout->addWidget(MakeGroup(QStringLiteral("Choose the number of open Sodium Channels"),
                                m_naGroup, kFirstNaId, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    ApplyFocusRings(*this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ApplyDialogFrame(*this);
    SetChoice({});
}

// Clamping keeps the id within the buttons that MakeGroup made; for an unknown id the lookup would
// give null. The groups are exclusive, so checking one button clears the previous one.
void BilayerDialog::SetChoice(const ChannelChoice& choice) {
    KButton(std::clamp(choice.openK, 0, bilayer::kMaxOpen))->setChecked(true);
    NaButton(std::clamp(choice.openNa, 0, bilayer::kMaxOpen))->setChecked(true);
}

ChannelChoice BilayerDialog::Choice() const {
    return {Selected(m_kGroup, kFirstKId), Selected(m_naGroup, kFirstNaId)};
}

QRadioButton* BilayerDialog::KButton(int n) const {
    return qobject_cast<QRadioButton*>(m_kGroup->button(kFirstKId + n));
}

QRadioButton* BilayerDialog::NaButton(int n) const {
    return qobject_cast<QRadioButton*>(m_naGroup->button(kFirstNaId + n));
}

// Closing the dialog without OK, for instance with Escape, gives no value, which the caller can
// tell apart from a choice of 0 and 0.
std::optional<ChannelChoice> DialogChannelChooser::ChooseChannels(const ChannelChoice& current) {
    BilayerDialog dialog(m_parent);
    dialog.SetChoice(current);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}

}  // namespace zorvel
