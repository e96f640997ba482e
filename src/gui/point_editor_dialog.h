#pragma once

// The point editor of the graph pages: a table of up to 100 rows of concentration, mean
// potential and SEM, edited in place, with buttons to add and delete rows, OK and Cancel.
// OK (or Ctrl+Enter) checks every row (numbers in the C locale, within the editor's ranges),
// leaves wholly blank rows out, and stays open on the first bad cell with a message.

#include <QDialog>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "drawing/graph_page_dialogs.h"

class QPushButton;

namespace zorvel {

class MessageService;

// The table, able to finish an edit in progress before OK reads it. Tab runs from cell to
// cell; past the last cell it asks for a new row instead of wrapping round to the first point.
class PointTable : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    void CommitOpenEditor();
    // Appends a blank row; false when the table is full.
    void SetRowAppender(std::function<bool()> appendRow) { m_appendRow = std::move(appendRow); }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    std::function<bool()> m_appendRow;
};

class PointEditorDialog : public QDialog {
    Q_OBJECT
public:
    PointEditorDialog(FitKind kind, const std::vector<PointRow>& rows, MessageService* messages,
                      QWidget* parent);

    // The rows as accepted on OK.
    const std::vector<PointRow>& Rows() const { return m_rows; }

    PointTable* Table() const { return m_table; }
    // A new empty row at the end, ready for typing; refused with a message at 100 rows.
    void AddRow();
    // Deletes the selected rows (or the current one).
    void DeleteSelectedRows();

public slots:
    void accept() override;
    // Escape, Cancel and the close box: after edits, only once the student agrees to lose them.
    void reject() override;

private:
    // The non-blank rows as the table holds them: the three texts and the record each came
    // from.
    std::vector<std::vector<QString>> TableTexts() const;
    void SetRow(int row, const PointRow& values);
    bool AppendBlankRow();
    void UpdateButtons();
    void Tell(const std::string& text);

    FitKind m_kind;
    std::vector<PointRow> m_rows;
    std::vector<std::vector<QString>> m_initialTexts;
    MessageService* m_messages;
    PointTable* m_table = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
};

}  // namespace zorvel
