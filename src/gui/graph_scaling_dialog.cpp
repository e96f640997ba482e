#include "gui/graph_scaling_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace zorvel {

namespace {
constexpr std::array<const char*, 4> kFieldLabels = {
    "X-Axis Min, mS :", "X-Axis Max, mS :", "Y-Axis Min :", "Y-Axis Max :"};
}

CGraphScalingDlg::CGraphScalingDlg(const AxisLimits& limits, QWidget* parent)
    : QDialog(parent), limits_(limits) {
    setWindowTitle(QString::fromLatin1(kScalingTitle));
    auto* form = new QFormLayout;
    const std::array<float, 4> values = {limits.xMin, limits.xMax, limits.yMin, limits.yMax};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i] = new QLineEdit(QString::fromStdString(FormatScalingField(values[i])));
        form->addRow(QString::fromLatin1(kFieldLabels[i]), fields_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphScalingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphScalingDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog, not resizable
    showMessage_ = [this](const std::string& text) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             QString::fromStdString(text));
    };
}

void CGraphScalingDlg::SetMessageHandler(std::function<void(const std::string&)> handler) {
    showMessage_ = std::move(handler);
}

void CGraphScalingDlg::accept() {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        texts[i] = fields_[i]->text().toStdString();
    }
    const ScalingCheck check = CheckScalingFields(texts);
    if (!check.limits) {
        showMessage_(check.message);
        QLineEdit* bad = Field(check.badField);
        bad->setFocus();
        bad->selectAll();
        return;  // the dialog stays open
    }
    limits_ = *check.limits;
    QDialog::accept();
}

std::optional<AxisLimits> QtGraphScalingAsker::AskScaling(const AxisLimits& current) {
    CGraphScalingDlg dialog(current, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Limits();
}

}  // namespace zorvel
