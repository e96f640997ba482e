// The point editor and the curve-fitting trial dialog on Qt, driven without their event loops:
// what OK accepts, what it refuses (the dialog stays open with a message), row limits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>

#include "core/message_service.h"
#include "gui/gui_test_app.h"
#include "gui/painter_surface.h"
#include "gui/point_editor_dialog.h"
#include "gui/trial_dialog.h"

namespace zorvel {
namespace {

// Message service that shows nothing. Ask files each question under the same index in four
// parallel vectors, so log[i], captions[i], buttons[i] and defaults[i] describe one call, then
// replies from a script the test fills beforehand.
class LoggedMessages : public MessageService {
public:
    MessageAnswer Ask(const std::string& text, const std::string& caption, MessageButtons kind,
                      MessageIcon, MessageAnswer defaultAnswer) override {
        log.push_back(text);
        captions.push_back(caption);
        buttons.push_back(kind);
        defaults.push_back(defaultAnswer);
        // With no script the caller's own default is returned, so a test that only reads the log
        // need not set answers. A scripted answer serves one question: after answers = {No}, the
        // first question gets No and the second its default.
        if (answers.empty()) return defaultAnswer;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> log;
    std::vector<std::string> captions;  // validation messages carry the program's title
    std::vector<MessageButtons> buttons;
    std::vector<MessageAnswer> defaults;
    std::deque<MessageAnswer> answers;  // none left: the default
};

// googletest builds a new fixture for each test, so every test starts with an empty log and
// script. The dialogs are given a pointer to messages; as locals of the test body they are
// destroyed before it.
class GraphDialogs : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is constructed, and the test bodies
    // build their dialogs directly.
    void SetUp() override { testing::EnsureGuiApp(); }
    LoggedMessages messages;
};

// The fourth number of a PointRow is the row's index in the list the dialog was given. Deleting
// row 0 moves {20, -50, 2, 1} up to table row 0, yet it keeps its 1; the added row has no origin
// and comes back with -1.
TEST_F(GraphDialogs, PointEditorDeletesAndAddsRowsKeepingWhereTheyCameFrom) {
    PointEditorDialog d(FitKind::Resting, {{5, -80, 1, 0}, {20, -50, 2, 1}}, &messages, nullptr);
    PointTable* table = d.Table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("-80"));
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("[K]o (mM)"));
    table->selectRow(0);
    d.DeleteSelectedRows();
    d.AddRow();
    // A new row has its first cell open for typing, so the editor is closed before the items are
    // written directly.
    table->CommitOpenEditor();
    table->item(1, 0)->setText(QStringLiteral("1.5"));
    // The leading blank is deliberate: the text must still be read as -90.25.
    table->item(1, 1)->setText(QStringLiteral(" -90.25"));
    table->item(1, 2)->setText(QStringLiteral("0"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.log.empty());
    EXPECT_EQ(d.Rows(), (std::vector<PointRow>{{20, -50, 2, 1}, {1.5, -90.25, 0, -1}}));
}

TEST_F(GraphDialogs, PointEditorStaysOpenOnTheFirstBadCell) {
    PointEditorDialog d(FitKind::Action, {{10, 5, 1, 0}}, &messages, nullptr);
    d.show();
    d.AddRow();
    d.Table()->CommitOpenEditor();
    d.Table()->item(1, 0)->setText(QStringLiteral("60"));
    // A decimal comma is not accepted as part of a number, so this cell is the bad one. The
    // message counts rows from 1 ("Row 2") while currentRow() counts from 0.
    d.Table()->item(1, 1)->setText(QStringLiteral("17,5"));
    d.Table()->item(1, 2)->setText(QStringLiteral("2"));
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A dialog's result() is Rejected from the start, so the check above would also hold for a
    // dialog that had closed. That it is still visible shows the refusal.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.log,
              (std::vector<std::string>{"Row 2, Vexp (mV):\nPlease enter a number."}));
    EXPECT_EQ(d.Table()->currentRow(), 1);
    EXPECT_EQ(d.Table()->currentColumn(), 1);
    d.Table()->CommitOpenEditor();
    // Now two cells of the row are bad, since "17,5" is still in column 1. The message must name
    // [Na]o, because the cells are checked from the left and the first failure ends the check.
    d.Table()->item(1, 0)->setText(QStringLiteral("-5"));
    d.accept();
    EXPECT_EQ(messages.log.back(),
              "Row 2, [Na]o (mM):\nPlease enter a number between 0 and 150.5.");
    EXPECT_EQ(d.Table()->currentColumn(), 0);
    EXPECT_EQ(d.Rows(), (std::vector<PointRow>{{10, 5, 1, 0}}));  // nothing taken yet
    EXPECT_EQ(messages.captions,
              (std::vector<std::string>{"ZORVEL for Windows", "ZORVEL for Windows"}));
}

TEST_F(GraphDialogs, PointEditorAsksBeforeDiscardingEdits) {
    // One way for the user to leave the dialog; the name labels a failed check with the way that
    // caused it.
    struct Way {
        const char* name;
        std::function<void(PointEditorDialog&)> close;
    };
    const Way ways[] = {
        {"Escape", [](PointEditorDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Cancel",
         [](PointEditorDialog& d) {
             for (QPushButton* b : d.findChildren<QPushButton*>())
                 if (b->text() == QStringLiteral("Cancel")) b->click();
         }},
        {"close box", [](PointEditorDialog& d) { d.close(); }},
    };
    // Each way is tried on two dialogs: one without a real change, which must close without a
    // question, and one with an edited cell, which must ask first. The inner block destroys the
    // first dialog before the second is built.
    for (const Way& way : ways) {
        {
            PointEditorDialog d(FitKind::Resting, {{5, -80, 1, 0}}, &messages, nullptr);
            d.show();
            d.AddRow();  // a blank row is no change
            d.Table()->CommitOpenEditor();
            way.close(d);
            EXPECT_FALSE(d.isVisible()) << way.name;
            EXPECT_EQ(d.result(), QDialog::Rejected) << way.name;
            EXPECT_TRUE(messages.log.empty()) << way.name;
        }
        PointEditorDialog d(FitKind::Resting, {{5, -80, 1, 0}}, &messages, nullptr);
        d.show();
        d.Table()->item(0, 1)->setText(QStringLiteral("-81"));
        messages.answers = {MessageAnswer::No};
        way.close(d);
        EXPECT_TRUE(d.isVisible()) << way.name;
        ASSERT_EQ(messages.log, std::vector<std::string>{"Discard the changes to the data points?"})
            << way.name;
        EXPECT_EQ(messages.buttons.back(), MessageButtons::YesNo);
        EXPECT_EQ(messages.defaults.back(), MessageAnswer::No);
        EXPECT_EQ(d.Table()->item(0, 1)->text(), QStringLiteral("-81"));
        // The Yes has to be scripted, because an empty script would answer with the default, No,
        // and the dialog would stay open.
        messages.answers = {MessageAnswer::Yes};
        way.close(d);
        EXPECT_FALSE(d.isVisible()) << way.name;
        EXPECT_EQ(d.result(), QDialog::Rejected) << way.name;
        // All three ways share one fixture. Without this the two questions logged here would fail
        // the next way's check for an empty log. The buttons and defaults are not cleared, which
        // is why only their last entries are read.
        messages.log.clear();
    }
}

TEST_F(GraphDialogs, PointEditorHoldsAtMostOneHundredRows) {
    std::vector<PointRow> rows;
    // The points run from 1 to 99, one short of the limit, so a single added row reaches it.
    for (int i = 0; i < 99; ++i) rows.push_back({1.0 + i, -50, 1, i});
    PointEditorDialog d(FitKind::Resting, rows, &messages, nullptr);
    QPushButton* add = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Add Point")) add = b;
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled());
    d.AddRow();
    EXPECT_EQ(d.Table()->rowCount(), 100);
    EXPECT_FALSE(add->isEnabled());
    // Calling AddRow directly gets past the disabled button, so the method's own limit is tested:
    // the count stays at 100 and a message is given.
    d.AddRow();
    EXPECT_EQ(d.Table()->rowCount(), 100);
    EXPECT_EQ(messages.log, (std::vector<std::string>{"The graph holds at most 100 points."}));
}

TEST_F(GraphDialogs, TrialDialogChecksTheValueAndReturnsTheBox) {
    CurveFitTrialDialog d({FitKind::Action, 10.0, true}, &messages, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Curve-Fitting Trial"));
    EXPECT_EQ(d.Edit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(d.AllowForSem()->isChecked());
    d.show();
    d.Edit()->setText(QStringLiteral("151"));
    d.accept();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.log, (std::vector<std::string>{"Please enter a number between 5 and 150."}));
    EXPECT_EQ(messages.captions, (std::vector<std::string>{"ZORVEL for Windows"}));
    // The upper limit itself is allowed: 151 was refused, 150 passes.
    d.Edit()->setText(QStringLiteral("150"));
    d.AllowForSem()->setChecked(false);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(d.Answer().value, 150.0);
    EXPECT_FALSE(d.Answer().allowForSem);

    // The explanation starts 6 average characters in and one character down, measured in
    // the surface's own starting font, not in the dialog's smaller one.
    QImage probe(10, 10, QImage::Format_RGB32);
    // This surface is only asked for its font metrics and nothing is drawn on it. It takes the
    // dialog's resolution so that its pixel sizes can be compared with the grabbed picture.
    ImageSurface fresh(probe, d.logicalDpiX(), d.logicalDpiY());
    const TextMetrics tm = fresh.GetTextMetrics();
    const QImage shot = d.grab().toImage();
    // Both start at their largest value and shrink to the leftmost and topmost dark pixel, which
    // may be two different pixels. If no dark pixel is found they keep the picture's size and the
    // upper bounds below fail.
    int left = shot.width();
    int top = shot.height();
    // Only the upper half is searched, so dark pixels in the lower half cannot affect the result.
    for (int y = 0; y < shot.height() / 2; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    EXPECT_GE(left, 6 * tm.tmAveCharWidth);
    // The few pixels of slack allow for a glyph's ink starting a little inside its character cell.
    // With an average width of 7, for example, the leftmost dark pixel must lie from 42 to 44.
    EXPECT_LE(left, 6 * tm.tmAveCharWidth + 2);
    EXPECT_GE(top, tm.tmHeight);
    EXPECT_LE(top, tm.tmHeight + 4);

    CurveFitTrialDialog resting({FitKind::Resting, 0.1, false}, &messages, nullptr);
    EXPECT_EQ(resting.Edit()->text(), QStringLiteral("0.1"));
    EXPECT_FALSE(resting.AllowForSem()->isChecked());
}

// Keys go where the student's keystrokes would: to the widget with the focus.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // There must be a focused widget, as focusWidget() returns null otherwise; the tests therefore
    // show the dialog and wait until its window is active before sending keys.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}
void Type(const char* text) {
    // The focus is looked up again for each character, since a key may move it to another widget.
    for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    QCoreApplication::processEvents();
}
// A button's mnemonic clicks it after a short animation.
void Mnemonic(Qt::Key key) {
    Key(key, Qt::AltModifier);
    QTest::qWait(250);
}
// The cells' texts row by row in one flat list, so row r, column c is at index 3 * r + c. Every
// cell must have an item, because the pointer is not checked.
std::vector<std::string> Texts(const PointTable& t) {
    std::vector<std::string> texts;
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 0; c < 3; ++c) texts.push_back(t.item(r, c)->text().toStdString());
    return texts;
}
// Qt's item views make a cell's editor a child of their viewport, so a focused widget with that
// parent is an open editor. When the table itself has the focus, no cell is being edited.
bool EditingIn(const PointTable& t) {
    const QWidget* w = QApplication::focusWidget();
    return w != nullptr && w->parentWidget() == t.viewport();
}

TEST_F(GraphDialogs, PointEditorByKeyboardOnly) {
    PointEditorDialog d(FitKind::Resting, {{5, -80, 1, 0}}, &messages, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const PointTable& t = *d.Table();

    Mnemonic(Qt::Key_A);  // "Add Point": a new row, its first cell open for typing
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_TRUE(EditingIn(t));
    Type("20");
    Key(Qt::Key_Tab);
    Type("-50");
    Key(Qt::Key_Tab);
    Type("2");
    Key(Qt::Key_Return);  // keeps the cell, not the dialog
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(EditingIn(t));
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"5", "-80", "1", "20", "-50", "2"}));

    // Tab past the last cell starts a row; it never wraps round onto the first point.
    Key(Qt::Key_Tab);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.currentRow(), 2);
    EXPECT_EQ(t.currentColumn(), 0);
    Type("7");
    Key(Qt::Key_Tab);
    EXPECT_EQ(t.item(0, 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(t.item(2, 0)->text(), QStringLiteral("7"));

    // OK by Ctrl+Enter: refused on the empty Vexp cell, which is named and open for typing.
    Key(Qt::Key_Escape);  // leaves the open, empty cell as it was
    // The third row holds only the 7, and a partly filled row is checked like any other, unlike
    // the wholly blank row at the end of this test.
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(messages.log,
              (std::vector<std::string>{"Row 3, Vexp (mV):\nPlease enter a number."}));
    EXPECT_EQ(t.currentRow(), 2);
    EXPECT_EQ(t.currentColumn(), 1);
    EXPECT_TRUE(EditingIn(t));
    Type("-60");
    Key(Qt::Key_Tab);
    Type("1.5");
    Key(Qt::Key_Return);

    // Up to the first point and "Delete Point" removes it.
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    ASSERT_EQ(t.currentRow(), 0);
    Mnemonic(Qt::Key_D);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"20", "-50", "2", "7", "-60", "1.5"}));

    // A row started by Tab and left blank is left out.
    Key(Qt::Key_Down);
    // The arrow keys stop at the table's edge, so Down and two Rights reach the last cell of the
    // two rows from whichever cell was current. Only from there does Tab start a new row.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Tab);
    ASSERT_EQ(t.rowCount(), 3);
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Both rows were added in the dialog, hence -1 twice; the original point with index 0 was
    // deleted.
    EXPECT_EQ(d.Rows(), (std::vector<PointRow>{{20, -50, 2, -1}, {7, -60, 1.5, -1}}));
    // Still just the earlier refusal: the blank third row is dropped without a message.
    EXPECT_EQ(messages.log.size(), 1U);
}

TEST_F(GraphDialogs, PointEditorTabStopsAtTheFullTable) {
    std::vector<PointRow> rows;
    for (int i = 0; i < 100; ++i) rows.push_back({1.0 + i, -50, 1, i});
    PointEditorDialog d(FitKind::Action, rows, &messages, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The last cell of a full table: with fewer rows Tab would add one here, but at 100 the
    // current cell must stay put.
    d.Table()->setCurrentCell(99, 2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(d.Table()->rowCount(), 100);
    EXPECT_EQ(d.Table()->currentRow(), 99);
    EXPECT_EQ(d.Table()->currentColumn(), 2);
    d.Table()->setCurrentCell(0, 0);
    // Going backwards from the first cell must not wrap round to the last one either.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(d.Table()->currentRow(), 0);
    EXPECT_EQ(d.Table()->currentColumn(), 0);
}

}  // namespace
}  // namespace zorvel
