/*
 * Lets the user edit four axis limits as text and gives back a new set only when
 * CheckScalingFields accepts them together. One order, xMin, xMax, yMin, yMax, runs through the
 * labels, the fields, the starting values and the checked texts. QtGraphScalingAsker runs the
 * dialog and turns a dismissal into an empty result.
 */
#include "gui/graph_scaling_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "gui/accessible_keyboard.h"
#include "gui/dialog_style.h"
#include "gui/qt_services.h"

namespace zorvel {

namespace {
// A label is matched to its field by position alone, so reordering means changing the values array
// in the constructor as well.
constexpr std::array<const char*, 4> kFieldLabels = {
    "X-Axis Min, mS :", "X-Axis Max, mS :", "Y-Axis Min :", "Y-Axis Max :"};
}

GraphScalingDialog::GraphScalingDialog(const AxisLimits& limits, QWidget* parent)
    : QDialog(parent), m_limits(limits) {
    setWindowTitle(QString::fromLatin1(kScalingTitle));
    auto* form = new QFormLayout;
    const std::array<float, 4> values = {limits.xMin, limits.xMax, limits.yMin, limits.yMax};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = new QLineEdit(QString::fromStdString(FormatScalingField(values[i])));
        // The row's label is the field's buddy; its text also names the field.
        form->addRow(QString::fromLatin1(kFieldLabels[i]), m_fields[i]);
        m_fields[i]->setAccessibleName(QString::fromLatin1(kFieldLabels[i]));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &GraphScalingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GraphScalingDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog, not resizable
    ApplyFocusRings(*this);
    ApplyDialogFrame(*this);
    // The box is modal, so accept moves the focus to the refused field only after the user has
    // closed it.
    m_showMessage = [this](const std::string& text) {
        QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                        QString::fromStdString(text), QMessageBox::Ok, this);
        FitCaption(box);
        box.exec();
    };
}

// The handler must be callable: accept invokes it unchecked, and an empty std::function throws.
void GraphScalingDialog::SetMessageHandler(std::function<void(const std::string&)> handler) {
    m_showMessage = std::move(handler);
}

void GraphScalingDialog::accept() {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        texts[i] = m_fields[i]->text().toStdString();
    }
    const ScalingCheck check = CheckScalingFields(texts);
    if (!check.limits) {
        m_showMessage(check.message);
        // badField is a position in the shared field order, 0 to 3; Field does no range check.
        QLineEdit* bad = Field(check.badField);
        bad->setFocus();
        bad->selectAll();
        return;  // the dialog stays open
    }
    // Reached only when all four fields passed, so a refused or cancelled dialog still holds the
    // limits it started with.
    m_limits = *check.limits;
    QDialog::accept();
}

std::optional<AxisLimits> QtGraphScalingAsker::AskScaling(const AxisLimits& current) {
    // Without an active window the parent is null and the dialog opens on its own.
    GraphScalingDialog dialog(current, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Limits();
}

}  // namespace zorvel
