/*
 * Checks the channel dialog first as a plain widget and then as the modal answer to a chooser
 * call. The widget tests look at its controls and pass channel numbers in and out without opening
 * it. The chooser call blocks until the dialog closes, so the clicks are queued on a zero timer
 * beforehand and run inside the call. The last test saves a picture when an output directory is
 * given.
 */
#include "gui/bilayer_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "gui/gui_test_app.h"

namespace zorvel {
namespace {

TEST(BilayerDialog, TitleGroupsAndOkOnly) {
    BilayerDialog dlg;
    EXPECT_EQ(dlg.windowTitle(), "Bilayer - Choose Numbers of Open Channels");
    // The program's dialog colour: the groups and radio buttons sit on light yellow.
    EXPECT_TRUE(dlg.autoFillBackground());
    EXPECT_EQ(dlg.palette().color(QPalette::Window), QColor(255, 255, 192));
    const auto groups = dlg.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0]->title(), "Choose the number of open Potassium Channels");
    EXPECT_EQ(groups[1]->title(), "Choose the number of open Sodium Channels");
    // A button's position equals the number it shows, 0 to 5, so the choice can be exchanged as a
    // plain index.
    for (const QGroupBox* g : groups) {
        const auto radios = g->findChildren<QRadioButton*>();
        ASSERT_EQ(radios.size(), 6);
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(radios[n]->text(), QString::number(n));
        }
    }
    const auto buttons = dlg.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text().remove('&'), "OK");
}

TEST(BilayerDialog, GroupsAreExchangedAsIndexes) {
    BilayerDialog dlg;
    dlg.SetChoice({3, 4});
    EXPECT_TRUE(dlg.KButton(3)->isChecked());
    EXPECT_TRUE(dlg.NaButton(4)->isChecked());
    // The two groups are independent: a click in one leaves the other alone.
    dlg.KButton(5)->click();
    EXPECT_EQ(dlg.Choice().openK, 5);
    EXPECT_EQ(dlg.Choice().openNa, 4);
    dlg.NaButton(0)->click();
    EXPECT_EQ(dlg.Choice().openK, 5);
    EXPECT_EQ(dlg.Choice().openNa, 0);
}

TEST(BilayerDialog, ChooserReturnsOnlyOnOk) {
    DialogChannelChooser chooser(nullptr);
    // OK after picking 2 K+ and 1 Na+.
    QTimer::singleShot(0, [] {
        // The timer fires once ChooseChannels has opened the dialog; before that there is no
        // active modal widget to find.
        auto* dlg = qobject_cast<BilayerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // The {1, 0} passed in below must already be selected when the dialog opens.
        EXPECT_TRUE(dlg->KButton(1)->isChecked());
        dlg->KButton(2)->click();
        dlg->NaButton(1)->click();
        dlg->findChild<QPushButton*>()->click();
    });
    const auto ok = chooser.ChooseChannels({1, 0});
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->openK, 2);
    EXPECT_EQ(ok->openNa, 1);

    // Escape after changing the selection: no answer.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<BilayerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->KButton(4)->click();
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    // The K+ button was moved from 2 to 4, yet the result is empty, neither {4, 1} nor the old {2,
    // 1}.
    EXPECT_FALSE(chooser.ChooseChannels({2, 1}).has_value());
}

TEST(BilayerDialog, Screenshot) {
    BilayerDialog dlg;
    dlg.SetChoice({2, 1});
    dlg.adjustSize();
    dlg.show();
    const QByteArray dir = qgetenv("ZORVEL_SCREENSHOT_DIR");
    // The dialog has been shown by now, so building and showing it are exercised even without a
    // picture.
    if (dir.isEmpty()) {
        GTEST_SKIP() << "ZORVEL_SCREENSHOT_DIR not set";
    }
    QDir().mkpath(QString::fromLocal8Bit(dir));
    const QString path = QString::fromLocal8Bit(dir) + "/bilayer_dialog.png";
    EXPECT_TRUE(dlg.grab().save(path));
}

}  // namespace
}  // namespace zorvel
