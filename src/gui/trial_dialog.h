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

class CurveFitTrialDialog : public QDialog {
    Q_OBJECT
public:
    // `messages` shows the validation messages (null: a plain message box).
    CurveFitTrialDialog(const TrialRequest& request, MessageService* messages, QWidget* parent);

    TrialAnswer Answer() const { return m_answer; }
    QLineEdit* Edit() const { return m_edit; }
    QCheckBox* AllowForSem() const { return m_allowForSem; }

public slots:
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FitKind m_kind;
    TrialAnswer m_answer;
    MessageService* m_messages;
    QLineEdit* m_edit = nullptr;
    QCheckBox* m_allowForSem = nullptr;
};

}  // namespace zorvel
