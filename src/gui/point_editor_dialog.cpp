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

#include "gui/app_texts.h"
#include "gui/dialog_style.h"
#include "core/message_service.h"
#include "core/document.h"
#include "drawing/fonts.h"
#include "gui/qt_text.h"

namespace zorvel {

namespace {

constexpr int kSourceRole = Qt::UserRole;
constexpr char kHelp[] =
    "Enter each averaged result as one row: the concentration in mM, the mean potential in mV "
    "and its SEM in mV (use a decimal point). Tab moves to the next cell and, after the last, "
    "starts a new row; Enter keeps what you typed; Ctrl+Enter is OK. The graph holds up to "
    "100 points; they are sorted by concentration afterwards.";

}  // namespace

void PointTable::CommitOpenEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (editor != nullptr && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QModelIndex PointTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && action == MoveNext && current.row() == rowCount() - 1 &&
        current.column() == columnCount() - 1) {
        // Wrapping round would put the next keystrokes over the first point.
        if (appendRow_ && appendRow_()) return model()->index(rowCount() - 1, 0);
        return current;
    }
    if (current.isValid() && action == MovePrevious && current.row() == 0 &&
        current.column() == 0) {
        return current;
    }
    return QTableWidget::moveCursor(action, modifiers);
}

CPointEditorDlg::CPointEditorDlg(FitKind kind, const std::vector<PointRow>& rows,
                                 MessageService* messages, QWidget* parent)
    : QDialog(parent), kind_(kind), rows_(rows), messages_(messages) {
    setObjectName(QStringLiteral("pointEditor"));
    setWindowTitle(QStringLiteral("Graph Plotting Data - %1")
                       .arg(QString::fromLatin1(PointEditorCaption(kind))));
    setFont(ToQFont(Font{"MS Sans Serif", FontHeightForPoints(logicalDpiY(), 8), 400, false, 0}));
    ApplyDialogColours(*this);

    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(QString::fromLatin1(kHelp), this);
    help->setWordWrap(true);
    layout->addWidget(help);

    table_ = new PointTable(0, 3, this);
    table_->setObjectName(QStringLiteral("points"));
    table_->setPalette(QApplication::palette());  // the table keeps the system colours
    table_->setHorizontalHeaderLabels({QString::fromLatin1(PointEditorXHead(kind)),
                                       QString::fromLatin1(kPointEditorVHead),
                                       QString::fromLatin1(kPointEditorSemHead)});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    const int n = std::min(static_cast<int>(rows.size()), kMaxPoints);
    for (int i = 0; i < n; ++i) {
        table_->insertRow(i);
        SetRow(i, rows[static_cast<std::size_t>(i)]);
    }
    layout->addWidget(table_, 1);

    auto* rowButtons = new QHBoxLayout;
    add_ = new QPushButton(QStringLiteral("&Add Point"), this);
    delete_ = new QPushButton(QStringLiteral("&Delete Point"), this);
    rowButtons->addWidget(add_);
    rowButtons->addWidget(delete_);
    rowButtons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    rowButtons->addWidget(ok);
    rowButtons->addWidget(cancel);
    layout->addLayout(rowButtons);
    // Enter finishes a cell, not the dialog.
    for (QPushButton* b : {add_, delete_, ok, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(add_, &QPushButton::clicked, this, &CPointEditorDlg::AddRow);
    connect(delete_, &QPushButton::clicked, this, &CPointEditorDlg::DeleteSelectedRows);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter belongs to the cells, so OK has its own key.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                &QDialog::accept);
    }
    table_->SetRowAppender([this] { return AppendBlankRow(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, &CPointEditorDlg::UpdateButtons);
    UpdateButtons();
    resize(460, 440);
}

void CPointEditorDlg::SetRow(int row, const PointRow& values) {
    const double cells[3] = {values.x, values.v, values.sem};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(FormatPointValue(cells[c])));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 0) item->setData(kSourceRole, values.source);
        table_->setItem(row, c, item);
    }
}

void CPointEditorDlg::UpdateButtons() {
    add_->setEnabled(table_->rowCount() < kMaxPoints);
    delete_->setEnabled(table_->rowCount() > 0);
}

void CPointEditorDlg::Tell(const std::string& text) {
    if (messages_ != nullptr) {
        messages_->Ask(text, kAppTitle, MessageButtons::Ok, MessageIcon::Exclamation,
                       MessageAnswer::Ok);
        return;
    }
    QMessageBox::warning(this, QString::fromLatin1(kAppTitle), QString::fromStdString(text));
}

bool CPointEditorDlg::AppendBlankRow() {
    if (table_->rowCount() >= kMaxPoints) return false;
    const int row = table_->rowCount();
    table_->insertRow(row);
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 0) item->setData(kSourceRole, -1);
        table_->setItem(row, c, item);
    }
    UpdateButtons();
    return true;
}

void CPointEditorDlg::AddRow() {
    table_->CommitOpenEditor();
    if (!AppendBlankRow()) {
        Tell(kPointEditorFullMessage);
        return;
    }
    const int row = table_->rowCount() - 1;
    table_->setCurrentCell(row, 0);
    table_->setFocus();
    table_->editItem(table_->item(row, 0));
}

void CPointEditorDlg::DeleteSelectedRows() {
    table_->CommitOpenEditor();
    std::set<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.insert(index.row());
    }
    if (rows.empty() && table_->currentRow() >= 0) rows.insert(table_->currentRow());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        table_->removeRow(*it);
    }
    UpdateButtons();
}

void CPointEditorDlg::accept() {
    table_->CommitOpenEditor();
    std::vector<PointRow> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        std::string texts[3];
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = table_->item(r, c);
            texts[c] = item != nullptr ? item->text().toStdString() : std::string();
        }
        if (IsBlankPointRow(texts[0], texts[1], texts[2])) continue;
        PointCheck check = CheckPointTexts(texts[0], texts[1], texts[2]);
        if (!check.accepted) {
            const int column = static_cast<int>(check.column);
            table_->setCurrentCell(r, column);
            Tell(PointCellMessage(kind_, r, check));
            table_->setFocus();
            table_->editItem(table_->item(r, column));
            return;
        }
        const QTableWidgetItem* first = table_->item(r, 0);
        check.row.source = first != nullptr ? first->data(kSourceRole).toInt() : -1;
        rows.push_back(check.row);
    }
    rows_ = std::move(rows);
    QDialog::accept();
}

}  // namespace zorvel
