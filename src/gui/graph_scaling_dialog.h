#pragma once

// "Current Graph Scaling Parameters": the four limits of a graph pane, read in the C locale as
// single-precision numbers. OK checks every field before the dialog closes.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "drawing/graph_pane.h"

class QLineEdit;

namespace zorvel {

class CGraphScalingDlg : public QDialog {
    Q_OBJECT

public:
    explicit CGraphScalingDlg(const AxisLimits& limits, QWidget* parent = nullptr);

    // The accepted limits (valid after exec() returned Accepted).
    const AxisLimits& Limits() const { return limits_; }
    QLineEdit* Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
    // Where refusals go; a warning box over the dialog unless replaced (tests collect them).
    void SetMessageHandler(std::function<void(const std::string&)> handler);

    void accept() override;

private:
    std::array<QLineEdit*, 4> fields_{};
    AxisLimits limits_;
    std::function<void(const std::string&)> showMessage_;
};

// The scaling asker of the running program: the dialog above, over the active window.
class QtGraphScalingAsker : public GraphScalingAsker {
public:
    std::optional<AxisLimits> AskScaling(const AxisLimits& current) override;
};

}  // namespace zorvel
