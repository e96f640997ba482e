/*
 * Shows points as text in a three-column table and turns the texts back into points when the user
 * accepts. The constructor fills the table and then takes a snapshot of its texts; accept() checks
 * and parses the rows into m_rows, and reject() compares the table with the snapshot to decide
 * whether to ask before discarding. The first cell of a row also carries the row's source number,
 * which has no column of its own and is read back on accepting. Adding, deleting, accepting and
 * cancelling each begin by committing an open cell editor, because text still being typed is not
 * yet in the table's items.
 */
#include "gui/point_editor_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/document.h"
#include "core/message_service.h"
#include "drawing/fonts.h"
#include "gui/accessible_keyboard.h"
#include "gui/app_texts.h"
#include "gui/dialog_style.h"
#include "gui/qt_text.h"

namespace zorvel {

namespace {

// Item data role of the source number, set on column 0 only. Being stored on the item, it stays
// with its row when other rows are deleted; rows added in the dialog carry -1.
constexpr int kSourceRole = Qt::UserRole;
constexpr char kHelp[] =
    "Enter each averaged result as one row: the concentration in mM, the mean potential in mV "
    "and its SEM in mV (use a decimal point). Tab moves to the next cell and, after the last, "
    "starts a new row; Enter keeps what you typed; Ctrl+Enter is OK. The graph holds up to "
    "100 points; they are sorted by concentration afterwards.";

}  // namespace

// Finds the editor through the keyboard focus, which is still inside the table when a shortcut
// such as Ctrl+Enter fires. NoHint closes it without moving on to another cell.
void PointTable::CommitOpenEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (editor != nullptr && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Changes what Tab does at the two ends of the table; other moves keep Qt's behaviour. The last
// row is looked up again after appending: from row 2 of 3, the count becomes 4 and the cursor goes
// to row 3, column 0.
QModelIndex PointTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && action == MoveNext && current.row() == rowCount() - 1 &&
        current.column() == columnCount() - 1) {
        // Wrapping round would put the next keystrokes over the first point.
        if (m_appendRow && m_appendRow()) return model()->index(rowCount() - 1, 0);
        // Without an appender, or when it refuses because the table is full, the cursor stays
        // where it is.
        return current;
    }
    if (current.isValid() && action == MovePrevious && current.row() == 0 &&
        current.column() == 0) {
        return current;
    }
    return QTableWidget::moveCursor(action, modifiers);
}

// m_rows starts as the given rows and is replaced only when accept() succeeds, so cancelling
// leaves it as it was.
PointEditorDialog::PointEditorDialog(FitKind kind, const std::vector<PointRow>& rows,
                                     MessageService* messages, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_rows(rows), m_messages(messages) {
    setObjectName(QStringLiteral("pointEditor"));
    setWindowTitle(QStringLiteral("Graph Plotting Data - %1")
                       .arg(QString::fromLatin1(PointEditorCaption(kind))));
    setFont(ToQFont(Font{"MS Sans Serif", FontHeightForPoints(logicalDpiY(), 8), 400, false, 0}));
    ApplyDialogColours(*this);

    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(QString::fromLatin1(kHelp), this);
    help->setWordWrap(true);
    layout->addWidget(help);

    m_table = new PointTable(0, 3, this);
    m_table->setObjectName(QStringLiteral("points"));
    m_table->setAccessibleName(windowTitle());
    m_table->setAccessibleDescription(help->text());
    m_table->setPalette(QApplication::palette());  // the table keeps the system colours
    m_table->setHorizontalHeaderLabels({QString::fromLatin1(PointEditorXHead(kind)),
                                        QString::fromLatin1(kPointEditorVHead),
                                        QString::fromLatin1(kPointEditorSemHead)});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Keeps the table within the limit that AppendBlankRow also enforces.
    const int n = std::min(static_cast<int>(rows.size()), kMaxPoints);
    for (int i = 0; i < n; ++i) {
        m_table->insertRow(i);
        SetRow(i, rows[static_cast<std::size_t>(i)]);
    }
    layout->addWidget(m_table, 1);

    auto* rowButtons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("&Add Point"), this);
    m_delete = new QPushButton(QStringLiteral("&Delete Point"), this);
    rowButtons->addWidget(m_add);
    rowButtons->addWidget(m_delete);
    rowButtons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    rowButtons->addWidget(ok);
    rowButtons->addWidget(cancel);
    layout->addLayout(rowButtons);
    // Enter finishes a cell, not the dialog.
    for (QPushButton* b : {m_add, m_delete, ok, cancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so one of them could
        // take an Enter meant for the table.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_add, &QPushButton::clicked, this, &PointEditorDialog::AddRow);
    connect(m_delete, &QPushButton::clicked, this, &PointEditorDialog::DeleteSelectedRows);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter belongs to the cells, so OK has its own key.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        // Key_Return is the main keyboard's key and Key_Enter the keypad's; Qt tells them apart,
        // so each needs a shortcut.
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                &QDialog::accept);
    }
    // Taken from the filled table and not from the rows passed in, so that the formatting of the
    // numbers does not count as an edit in reject().
    m_initialTexts = TableTexts();
    m_table->SetRowAppender([this] { return AppendBlankRow(); });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &PointEditorDialog::UpdateButtons);
    UpdateButtons();
    ApplyFocusRings(*this);
    resize(460, 440);
    ApplyDialogFrame(*this);  // the table may still be made larger
}

// The row must already exist, since setItem does not add one. The table takes ownership of the
// items.
void PointEditorDialog::SetRow(int row, const PointRow& values) {
    const double cells[3] = {values.x, values.v, values.sem};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(FormatPointValue(cells[c])));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 0) item->setData(kSourceRole, values.source);
        m_table->setItem(row, c, item);
    }
}

// Depends only on the row count, so it has to run after rows are added or removed.
void PointEditorDialog::UpdateButtons() {
    m_add->setEnabled(m_table->rowCount() < kMaxPoints);
    m_delete->setEnabled(m_table->rowCount() > 0);
}

void PointEditorDialog::Tell(const std::string& text) {
    if (m_messages != nullptr) {
        m_messages->Ask(text, kAppTitle, MessageButtons::Ok, MessageIcon::Exclamation,
                        MessageAnswer::Ok);
        return;
    }
    QMessageBox::warning(this, QString::fromLatin1(kAppTitle), QString::fromStdString(text));
}

// Shared by the Add button and by Tab in the last cell; at the limit it returns false and changes
// nothing. The items are made at once because AddRow needs one to open an editor on.
bool PointEditorDialog::AppendBlankRow() {
    if (m_table->rowCount() >= kMaxPoints) return false;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 0) item->setData(kSourceRole, -1);
        m_table->setItem(row, c, item);
    }
    UpdateButtons();
    return true;
}

void PointEditorDialog::AddRow() {
    m_table->CommitOpenEditor();
    if (!AppendBlankRow()) {
        Tell(kPointEditorFullMessage);
        return;
    }
    const int row = m_table->rowCount() - 1;
    m_table->setCurrentCell(row, 0);
    m_table->setFocus();
    m_table->editItem(m_table->item(row, 0));
}

// The set puts the row numbers in order, and removal runs from the highest down so that the
// remaining numbers stay valid. With rows 1 and 3 selected, removing 1 first would turn row 3 into
// row 2.
void PointEditorDialog::DeleteSelectedRows() {
    m_table->CommitOpenEditor();
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.insert(index.row());
    }
    // With no whole row selected, the row of the current cell is deleted; currentRow() is -1 when
    // there is none.
    if (rows.empty() && m_table->currentRow() >= 0) rows.insert(m_table->currentRow());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_table->removeRow(*it);
    }
    UpdateButtons();
}

// Gives the table's content in a form that can be compared: three texts and the source number for
// each row that is not blank. Adding a blank row therefore does not count as a change.
std::vector<std::vector<QString>> PointEditorDialog::TableTexts() const {
    std::vector<std::vector<QString>> rows;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        std::vector<QString> row;
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = m_table->item(r, c);
            row.push_back(item != nullptr ? item->text() : QString());
        }
        if (IsBlankPointRow(row[0].toStdString(), row[1].toStdString(), row[2].toStdString())) {
            continue;  // OK leaves it out as well
        }
        const QTableWidgetItem* first = m_table->item(r, 0);
        // With the source included, deleting a point and typing the same values into a new row
        // still differs from the snapshot, for example 4 against -1.
        row.push_back(QString::number(first != nullptr ? first->data(kSourceRole).toInt() : -1));
        rows.push_back(std::move(row));
    }
    return rows;
}

// QDialog also comes here for Escape and for closing the window, so those ask the same question as
// Cancel. The dialog stays open unless the base reject() is reached.
void PointEditorDialog::reject() {
    m_table->CommitOpenEditor();
    if (TableTexts() != m_initialTexts) {
        bool discard = false;
        if (m_messages != nullptr) {
            discard =
                m_messages->Ask(kPointEditorDiscardQuestion, kAppTitle, MessageButtons::YesNo,
                                MessageIcon::Question, MessageAnswer::No) == MessageAnswer::Yes;
        } else {
            discard = QMessageBox::question(this, QString::fromLatin1(kAppTitle),
                                            QString::fromLatin1(kPointEditorDiscardQuestion),
                                            QMessageBox::Yes | QMessageBox::No,
                                            QMessageBox::No) == QMessageBox::Yes;
        }
        if (!discard) {
            m_table->setFocus();
            return;
        }
    }
    QDialog::reject();
}

// Collects the points in a local list and stops at the first row that fails its check, so m_rows
// never receives part of a table.
void PointEditorDialog::accept() {
    m_table->CommitOpenEditor();
    std::vector<PointRow> rows;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        std::string texts[3];
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = m_table->item(r, c);
            texts[c] = item != nullptr ? item->text().toStdString() : std::string();
        }
        if (IsBlankPointRow(texts[0], texts[1], texts[2])) continue;
        PointCheck check = CheckPointTexts(m_kind, texts[0], texts[1], texts[2]);
        if (!check.accepted) {
            const int column = static_cast<int>(check.column);
            // The cell is made current before the message, so the user can see which one is meant;
            // its editor opens only afterwards, when the message no longer holds the focus.
            m_table->setCurrentCell(r, column);
            Tell(PointCellMessage(m_kind, r, check));
            m_table->setFocus();
            m_table->editItem(m_table->item(r, column));
            return;
        }
        const QTableWidgetItem* first = m_table->item(r, 0);
        // The check is given only the three texts, so the source number has to be copied from the
        // item.
        check.row.source = first != nullptr ? first->data(kSourceRole).toInt() : -1;
        rows.push_back(check.row);
    }
    m_rows = std::move(rows);
    QDialog::accept();
}

}  // namespace zorvel
