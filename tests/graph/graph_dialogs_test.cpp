// The point editor and the curve-fitting trial dialog on Qt, driven without their event loops:
// what OK accepts, what it refuses (the dialog stays open with a message), row limits.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/message_service.h"
#include "graph/point_editor_dialog.h"
#include "graph/trial_dialog.h"
#include "platform/gui_test_app.h"

namespace zorvel {
namespace {

// Stands in for the message boxes: it records each text and caption and returns the default answer
// at once, so a refused OK does not leave the test waiting for a click.
class LoggedMessages : public MessageService {
public:
    MessageAnswer Ask(const std::string& text, const std::string& caption, MessageButtons,
                      MessageIcon, MessageAnswer defaultAnswer) override {
        log.push_back(text);
        captions.push_back(caption);
        return defaultAnswer;
    }
    std::vector<std::string> log;
    std::vector<std::string> captions;  // validation messages carry the program's title
};

class GraphDialogs : public ::testing::Test {
protected:
    // Widgets can only be built once a QApplication exists, so this comes before any dialog.
    void SetUp() override { testing::EnsureGuiApp(); }
    LoggedMessages messages;
};

TEST_F(GraphDialogs, PointEditorDeletesAndAddsRowsKeepingWhereTheyCameFrom) {
    // The last number of a row is its place in the caller's list; it stays with the row when
    // others are deleted.
    CPointEditorDlg d(FitKind::Resting, {{5, -80, 1, 0}, {20, -50, 2, 1}}, &messages, nullptr);
    PointTable* table = d.Table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("-80"));
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("[K]o (mM)"));
    table->selectRow(0);
    d.DeleteSelectedRows();
    d.AddRow();
    table->CommitOpenEditor();
    table->item(1, 0)->setText(QStringLiteral("1.5"));
    table->item(1, 1)->setText(QStringLiteral(" -90.25"));
    table->item(1, 2)->setText(QStringLiteral("0"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.log.empty());
    // The kept row still says 1 although it is now first; the added row has no origin and gets -1.
    // The blank before -90.25 was read over.
    EXPECT_EQ(d.Rows(), (std::vector<PointRow>{{20, -50, 2, 1}, {1.5, -90.25, 0, -1}}));
}

TEST_F(GraphDialogs, PointEditorStaysOpenOnTheFirstBadCell) {
    CPointEditorDlg d(FitKind::Action, {{10, 5, 1, 0}}, &messages, nullptr);
    d.show();
    d.AddRow();
    d.Table()->CommitOpenEditor();
    d.Table()->item(1, 0)->setText(QStringLiteral("60"));
    // A decimal comma does not make a number here; cell (1, 0) is good, so the check gets as far
    // as this one.
    d.Table()->item(1, 1)->setText(QStringLiteral("17,5"));
    d.Table()->item(1, 2)->setText(QStringLiteral("2"));
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.log, (std::vector<std::string>{"Please enter a number."}));
    EXPECT_EQ(d.Table()->currentRow(), 1);
    EXPECT_EQ(d.Table()->currentColumn(), 1);
    d.Table()->CommitOpenEditor();
    // Column 1 still holds the bad "17,5", yet the next message is about -5: cells are checked
    // from the left and the first bad one ends the check.
    d.Table()->item(1, 0)->setText(QStringLiteral("-5"));
    d.accept();
    EXPECT_EQ(messages.log.back(), "Please enter a number between 0 and 1000.");
    EXPECT_EQ(d.Table()->currentColumn(), 0);
    EXPECT_EQ(d.Rows(), (std::vector<PointRow>{{10, 5, 1, 0}}));  // nothing taken yet
    EXPECT_EQ(messages.captions,
              (std::vector<std::string>{"ZORVEL for Windows", "ZORVEL for Windows"}));
}

TEST_F(GraphDialogs, PointEditorHoldsAtMostOneHundredRows) {
    std::vector<PointRow> rows;
    // 99 rows are one short of the limit, so the next addition reaches it and the one after goes
    // over.
    for (int i = 0; i < 99; ++i) rows.push_back({1.0 + i, -50, 1, i});
    CPointEditorDlg d(FitKind::Resting, rows, &messages, nullptr);
    QPushButton* add = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Add Point")) add = b;
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled());
    d.AddRow();
    EXPECT_EQ(d.Table()->rowCount(), 100);
    EXPECT_FALSE(add->isEnabled());
    // Calling the method directly gets past the disabled button, so the method has to refuse and
    // report by itself.
    d.AddRow();
    EXPECT_EQ(d.Table()->rowCount(), 100);
    EXPECT_EQ(messages.log, (std::vector<std::string>{"The graph holds at most 100 points."}));
}

TEST_F(GraphDialogs, TrialDialogChecksTheValueAndReturnsTheBox) {
    CCurveFitTrialDlg d({FitKind::Action, 10.0, true}, &messages, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Curve-Fitting Trial"));
    EXPECT_EQ(d.Edit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(d.AllowForSem()->isChecked());
    d.show();
    // One above the upper end; 150 itself passes below, so the range includes that end.
    d.Edit()->setText(QStringLiteral("151"));
    d.accept();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.log, (std::vector<std::string>{"Please enter a number between 5 and 150."}));
    EXPECT_EQ(messages.captions, (std::vector<std::string>{"ZORVEL for Windows"}));
    d.Edit()->setText(QStringLiteral("150"));
    d.AllowForSem()->setChecked(false);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(d.Answer().value, 150.0);
    EXPECT_FALSE(d.Answer().allowForSem);

    // A new dialog takes its box from the request, not from the answer given just before.
    CCurveFitTrialDlg resting({FitKind::Resting, 0.1, false}, &messages, nullptr);
    EXPECT_EQ(resting.Edit()->text(), QStringLiteral("0.1"));
    EXPECT_FALSE(resting.AllowForSem()->isChecked());
}

}  // namespace
}  // namespace zorvel
