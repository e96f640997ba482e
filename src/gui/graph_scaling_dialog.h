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

class GraphScalingDialog : public QDialog {
    Q_OBJECT

public:
    explicit GraphScalingDialog(const AxisLimits& limits, QWidget* parent = nullptr);

    // The accepted limits (valid after exec() returned Accepted).
    const AxisLimits& Limits() const { return m_limits; }
    QLineEdit* Field(int index) const { return m_fields[static_cast<std::size_t>(index)]; }
    // Where refusals go; a warning box over the dialog unless replaced (tests collect them).
    void SetMessageHandler(std::function<void(const std::string&)> handler);

    void accept() override;

private:
    std::array<QLineEdit*, 4> m_fields{};
    AxisLimits m_limits;
    std::function<void(const std::string&)> m_showMessage;
};

// The scaling asker of the running program: the dialog above, over the active window.
class QtGraphScalingAsker : public GraphScalingAsker {
public:
    std::optional<AxisLimits> AskScaling(const AxisLimits& current) override;
};

}  // namespace zorvel
