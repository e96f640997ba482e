#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "gui/gui_test_app.h"
#include "gui/qt_page_controls.h"
#include "gui/qt_services.h"

namespace zorvel {
namespace {

class QtWidgetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::EnsureGuiApp(); }
    void SetUp() override {
        view.resize(800, 600);
        view.show();
    }
    QWidget view;
};

TEST_F(QtWidgetsTest, ButtonIsAHiddenChildThatSendsItsCommand) {
    std::vector<int> commands;
    QtPageButton button(&view, "Start Expt...", cmd::kStartExpt, QFont(),
                        [&](int id) { commands.push_back(id); });
    EXPECT_EQ(button.Widget()->parentWidget(), &view);
    EXPECT_FALSE(button.IsVisible());
    EXPECT_EQ(button.Caption(), "Start Expt...");
    button.Show(true);
    EXPECT_TRUE(button.IsVisible());
    button.Move({10, 20, 110, 50});
    EXPECT_EQ(button.Geometry(), (Rect{10, 20, 110, 50}));
    button.Widget()->click();
    EXPECT_EQ(commands, std::vector<int>{1110});
    button.Show(false);
    EXPECT_FALSE(button.IsVisible());
}

TEST_F(QtWidgetsTest, ScrollBarReportsActionsWithPositions) {
    struct Event {
        ScrollCode code;
        int position;
    };
    std::vector<Event> events;
    QtPageScrollBar bar(&view, cmd::kScrollBar, [&](ScrollCode c, int p, PageScrollBar* b) {
        EXPECT_EQ(b->CommandId(), 1200);
        events.push_back({c, p});
    });
    EXPECT_FALSE(bar.IsVisible());
    bar.SetRange(0, 12);
    bar.SetPosition(3);
    bar.Widget()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.Widget()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar.Widget()->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].code, ScrollCode::LineDown);
    EXPECT_EQ(events[0].position, 4);
    EXPECT_EQ(events[1].code, ScrollCode::PageDown);
    EXPECT_EQ(events[1].position, 12);  // clamped by the bar's range
    EXPECT_EQ(events[2].code, ScrollCode::Top);
    EXPECT_EQ(bar.Maximum(), 12);
}

TEST_F(QtWidgetsTest, MessageServiceShowsAModalBoxWithTextCaptionAndIcon) {
    QtMessageService notifier;
    notifier.SetOwner(&view);
    QString seenText, seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    auto closeBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        box->accept();
    };
    QTimer::singleShot(0, closeBox);
    notifier.Notify("Failed to get Memory for Off-Screen Bitmap!", "Cell Pane Error",
                    MessageIcon::Exclamation);
    EXPECT_EQ(seenText, "Failed to get Memory for Off-Screen Bitmap!");
    EXPECT_EQ(seenTitle, "Cell Pane Error");
    EXPECT_EQ(seenIcon, QMessageBox::Warning);
    QTimer::singleShot(0, closeBox);
    notifier.Notify("Failed to open Parameters File!", "", MessageIcon::None);
    EXPECT_EQ(seenTitle, "Error");
}

}  // namespace
}  // namespace zorvel
