// The Preferences dialog: its refusals, and its effects on the speed selector and both copies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "core/document.h"
#include "drawing/command_ids.h"
#include "gui/app_test_support.h"
#include "gui/main_window.h"
#include "gui/preferences_dialog.h"

namespace zorvel::testing {
namespace {

// Tests the parsing of dialog integers on its own, then drives the Preferences dialog through the
// main window's command. Each dialog test gives the fixture a script, which is queued before the
// command opens the dialog and so runs while it is open. The script fills the controls and accepts
// or rejects; the test then checks what reached the document's preferences and the speed selector,
// and after OK also the program's preferences. Messages are recorded in the shared harness, not
// shown.
TEST(DialogInteger, ReadsSignedDecimalIntegersInTheCLocaleOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
    // One past the top must give no value rather than wrap around.
    const Case cases[] = {
        {"5", 5},
        {" 12 ", 12},
        {"-7", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"5x", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDialogInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

class PreferencesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start();
        frame = app->Frame();
        // Drops whatever was asked during startup, so the tests count only their own messages.
        h.messages.asked.clear();
    }
    // Runs Edit > Preferences with `script` acting on the open dialog.
    void RunDialog(const std::function<void(PreferencesDialog&)>& script) {
        bool ran = false;
        // Must be queued before the command, which returns only once the dialog has closed. A
        // failed assertion in here leaves just the lambda, with `ran` still false, so the check
        // after the command fails too.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            ran = true;
            script(*dlg);
            // Closes a dialog that the script left open, as the refusal test does; otherwise the
            // command would not return.
            if (dlg->isVisible()) dlg->reject();
        });
        frame->OnCommand(cmd::kPreferences);
        EXPECT_TRUE(ran);
    }
    AppHarness h;
    Application* app = nullptr;
    MainWindow* frame = nullptr;
};

TEST_F(PreferencesDialogTest, RefusesBadNumbersWithTheStandardMessagesAndStaysOpen) {
    struct Case {
        const char* id;
        const char* speed;
        const char* message;
        const char* focused;
    };
    // 0 and 10 parse as integers and fail only the range check, while "abc" and "" never become
    // numbers and get the other message.
    const Case cases[] = {
        {"1", "0", "Please enter an integer between 1 and 9.", "defaultSpeed"},
        {"1", "10", "Please enter an integer between 1 and 9.", "defaultSpeed"},
        {"1", "abc", "Please enter an integer.", "defaultSpeed"},
        {"1", "", "Please enter an integer.", "defaultSpeed"},
        {"x1", "0", "Please enter an integer.", "computerId"},  // control order: the ID first
        {"1.5", "5", "Please enter an integer.", "computerId"},
    };
    RunDialog([&](PreferencesDialog& dlg) {
        dlg.activateWindow();
        for (const Case& c : cases) {
            h.messages.asked.clear();
            dlg.ComputerIdEdit()->setText(c.id);
            dlg.SpeedEdit()->setText(c.speed);
            dlg.accept();
            EXPECT_TRUE(dlg.isVisible()) << c.speed;
            ASSERT_EQ(h.messages.asked.size(), 1u);
            EXPECT_EQ(h.messages.asked[0].text, c.message) << c.id << " / " << c.speed;
            EXPECT_EQ(h.messages.asked[0].icon, MessageIcon::Exclamation);
            QWidget* focus = dlg.focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->objectName(), c.focused);
        }
    });
    EXPECT_EQ(app->GetDocument()->prefs.defaultSpeed, 5);
    EXPECT_EQ(frame->CurrentSpeed(), 5);
}

TEST_F(PreferencesDialogTest, OkAppliesTheValuesToBothCopiesAndTheSpeedSelector) {
    // Both ends of the allowed range, then a value inside it.
    for (const char* speed : {"1", "9", "7"}) {
        RunDialog([&](PreferencesDialog& dlg) {
            dlg.ComputerIdEdit()->setText("-31");
            dlg.AllowForSemCheck()->setChecked(false);
            dlg.SpeedEdit()->setText(speed);
            dlg.accept();
            EXPECT_FALSE(dlg.isVisible());
        });
        const int value = std::atoi(speed);
        EXPECT_TRUE(h.messages.asked.empty());
        EXPECT_EQ(frame->CurrentSpeed(), value);
        EXPECT_EQ(frame->SpeedCombo()->currentText(), QString::fromLatin1(speed));
        // The negative ID is stored as typed, since the limit of 1 to 9 applies to the speed
        // alone.
        for (const Preferences* p : {&app->GetDocument()->prefs, &app->ProgramPrefs()}) {
            EXPECT_EQ(p->defaultSpeed, value);
            EXPECT_EQ(p->computerId, -31);
            EXPECT_EQ(p->allowForSem, 0);
        }
    }
}

TEST_F(PreferencesDialogTest, CancelChangesNothing) {
    frame->SpeedCombo()->setCurrentIndex(2);
    // Qt emits activated() only for a choice by the user, not for setCurrentIndex(), so the test
    // sends it. The window now runs at 3 while the document's default stays 5.
    emit frame->SpeedCombo()->activated(2);
    RunDialog([&](PreferencesDialog& dlg) {
        EXPECT_EQ(dlg.SpeedEdit()->text(), "5");  // seeded from the document copy
        EXPECT_TRUE(dlg.AllowForSemCheck()->isChecked());
        dlg.SpeedEdit()->setText("8");
        dlg.ComputerIdEdit()->setText("77");
        SaveScreenshot(dlg, "preferences_dialog.png");
        dlg.reject();
    });
    EXPECT_EQ(app->GetDocument()->prefs.defaultSpeed, 5);
    EXPECT_EQ(app->GetDocument()->prefs.computerId, 1);
    // Still the speed picked in the selector: Cancel must not put the default back.
    EXPECT_EQ(frame->CurrentSpeed(), 3);
}

}  // namespace
}  // namespace zorvel::testing
