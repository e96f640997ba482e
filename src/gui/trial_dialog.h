#pragma once

// "Curve-Fitting Trial": the explanation with the kind's range, the trial value and the
// "Allow for SEM" box, OK and Cancel, light yellow. OK checks the value and keeps the dialog
// open with a message when it is not a number or out of range.

#include <QDialog>

#include "drawing/graph_page_dialogs.h"

class QCheckBox;
class QLineEdit;

namespace zorvel {

class MessageService;

class CCurveFitTrialDlg : public QDialog {
    Q_OBJECT
public:
    // `messages` shows the validation messages (null: a plain message box).
    CCurveFitTrialDlg(const TrialRequest& request, MessageService* messages, QWidget* parent);

    TrialAnswer Answer() const { return answer_; }
    QLineEdit* Edit() const { return edit_; }
    QCheckBox* AllowForSem() const { return allowForSem_; }

public slots:
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FitKind kind_;
    TrialAnswer answer_;
    MessageService* messages_;
    QLineEdit* edit_ = nullptr;
    QCheckBox* allowForSem_ = nullptr;
};

}  // namespace zorvel
