#pragma once

// The experiment's dialogs on Qt: the two start dialogs, the two concentration dialogs, the
// finishing options and the four notices, light yellow, sized from their dialog-unit
// templates; concentration dialogs and notices sit under the cell pane.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/student_dialogs.h"
#include "drawing/geometry.h"

class QLineEdit;
class QRadioButton;

namespace zorvel {

class MessageService;

// An owner-drawn text item: the text through the marked-up text drawing in Arial 10 on light
// yellow, wrapped to the item's width.
class MarkedTextItem : public QWidget {
    Q_OBJECT
public:
    MarkedTextItem(std::string text, QWidget* parent);
    void SetText(std::string text);
    const std::string& Text() const { return m_text; }
    // The field this text asks for (screen readers tell it as the field's label).
    void SetLabelled(QWidget* field) { m_labelled = field; }
    QWidget* Labelled() const { return m_labelled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_text;
    QWidget* m_labelled = nullptr;
};

// A start or concentration dialog: the prompt, an edit with the value, OK and Cancel.
class ValueDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Start, Concentration };
    // `messages` shows the validation messages; `confirmCancel` (concentration dialogs) asks
    // whether Cancel really ends the experiment.
    ValueDialog(Kind kind, const ValueRequest& request, MessageService* messages,
                std::function<bool()> confirmCancel, QWidget* parent);

    double Value() const { return m_value; }
    QLineEdit* Edit() const { return m_edit; }
    // Puts the dialog's top edge at `top` and its centre at `centreX` (screen pixels).
    void PlaceUnder(const DialogPlacement& placement);

public slots:
    void accept() override;
    void reject() override;

private:
    Kind m_kind;
    double m_value;
    double m_low;
    double m_high;
    MessageService* m_messages;
    std::function<bool()> m_confirmCancel;
    QLineEdit* m_edit = nullptr;
};

// "Finish Experiment Options": 0, 1 or 2 on OK; kFinishClosed when closed otherwise.
class FinishOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FinishOptionsDialog(QWidget* parent);
    int Selection() const;

private:
    QRadioButton* m_options[3] = {};
};

// One of the four notices: static texts and OK.
class PaneNoticeDialog : public QDialog {
    Q_OBJECT
public:
    PaneNoticeDialog(Notice notice, QWidget* parent);
    void PlaceUnder(const DialogPlacement& placement);
};

// The student's answers through these dialogs, modal over `owner` (the view). `paneRect`
// gives the cell pane's rectangle in the owner's coordinates.
class QtStudentDialogs : public StudentDialogs {
public:
    QtStudentDialogs(QWidget* owner, MessageService* messages);
    void SetPaneRect(std::function<Rect()> paneRect) { m_paneRect = std::move(paneRect); }

    std::optional<double> AskStartValue(const ValueRequest& request) override;
    std::optional<double> AskConcentration(const ValueRequest& request,
                                           const std::function<bool()>& confirmCancel) override;
    int AskFinishOption() override;
    void ShowNotice(Notice notice) override;
    bool AskYesNo(const Question& question) override;

private:
    DialogPlacement Placement() const;

    QWidget* m_owner;
    MessageService* m_messages;
    std::function<Rect()> m_paneRect;
};

}  // namespace zorvel
