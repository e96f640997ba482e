/*
 * Exercises the page controls, message boxes, dialogs and remembered print choice as real Qt
 * widgets. The tests share one application object, and each gets its own visible view to serve as
 * parent. Controls are driven through their underlying widgets and judged by what their callbacks
 * receive. A modal box blocks its caller, so those tests first queue a zero-delay timer that
 * inspects and closes the box from within the box's own event loop. The print choice outlives the
 * objects that set it, so its test clears it at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/preferences.h"
#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "gui/bilayer_dialog.h"
#include "gui/experiment_dialogs.h"
#include "gui/graph_scaling_dialog.h"
#include "gui/gui_test_app.h"
#include "gui/intro_wizard.h"
#include "gui/point_editor_dialog.h"
#include "gui/preferences_dialog.h"
#include "gui/print_commands.h"
#include "gui/qt_page_controls.h"
#include "gui/qt_services.h"
#include "gui/trial_dialog.h"

namespace zorvel {
namespace {

class QtWidgetsTest : public ::testing::Test {
protected:
    // This runs before the first fixture is built, which matters because `view` is a QWidget and
    // Qt needs the application object to exist before any widget.
    static void SetUpTestSuite() { testing::EnsureGuiApp(); }
    void SetUp() override {
        view.resize(800, 600);
        view.show();
    }
    // Dialogs made in a test body with this as parent are destroyed when the body ends, before the
    // view, so the view never deletes them a second time.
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
    // click() calls the handler directly, so the command is already recorded on the next line
    // without running the event loop.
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
    // triggerAction also works at once, without the event loop. Starting from position 3, one
    // single step reports 4.
    bar.Widget()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.Widget()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar.Widget()->triggerAction(QAbstractSlider::SliderToMinimum);
    // The entries are indexed below, so a wrong count has to end the test here.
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
    // The box exists only while Notify is running, so its text, title and icon are copied out
    // before it is closed. The accept call is what lets Notify return; without it the test would
    // wait forever.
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
    // A single-shot timer fires once, so the second box needs its own.
    QTimer::singleShot(0, closeBox);
    notifier.Notify("Failed to open Parameters File!", "", MessageIcon::None);
    EXPECT_EQ(seenTitle, "Error");
}

TEST_F(QtWidgetsTest, MessageBoxesLeaveTheirCaptionRoomInTheTitleBar) {
    QtMessageService service;
    service.SetOwner(&view);
    for (const char* caption : {"ZORVEL for Windows", "Confirm 'File-New'", "Cell Pane Error"}) {
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            // The caption in a bold title font, beside the title bar's icon and buttons.
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // The extra room is four areas, each twice the font's height: with a height of 16 that
            // is 128 pixels on top of the caption's width. The box is measured while open, when
            // its layout has settled.
            needed = metrics.horizontalAdvance(QString::fromLatin1(caption)) +
                     4 * (2 * metrics.height());
            box->accept();
        });
        service.Ask("Please enter a number.", caption, MessageButtons::Ok, MessageIcon::Exclamation,
                    MessageAnswer::Ok);
        EXPECT_GE(width, needed) << caption;
    }
}

TEST_F(QtWidgetsTest, DialogsHaveOnlyACloseBoxAndKeepTheirSize) {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    QtMessageService messages;
    ValueRequest request;
    request.caption = "Start Resting-Potential Measurements";
    request.value = 5;
    request.low = 0.5;
    request.high = 150;
    // Each case holds a factory, so a dialog is built only when its turn comes and is gone before
    // the next. The factories capture local variables by reference, which therefore have to
    // outlive the loop.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        bool fixed;
    };
    const Case cases[] = {
        {"bilayer", [&] { return std::make_unique<BilayerDialog>(&view); }, true},
        {"start",
         [&] {
             return std::make_unique<ValueDialog>(ValueDialog::Kind::Start, request, &messages,
                                                  nullptr, &view);
         },
         true},
        {"finish", [&] { return std::make_unique<FinishOptionsDialog>(&view); }, true},
        {"notice",
         [&] { return std::make_unique<PaneNoticeDialog>(Notice::ElectrodeBroken, &view); }, true},
        {"scaling", [&] { return std::make_unique<GraphScalingDialog>(AxisLimits{}, &view); },
         true},
        {"introduction", [&] { return std::make_unique<IntroSheet>(&view); }, true},
        {"preferences", [&] { return std::make_unique<PreferencesDialog>(prefs, messages, &view); },
         true},
        {"trial",
         [&] { return std::make_unique<CurveFitTrialDialog>(TrialRequest{}, &messages, &view); },
         true},
        // The point editor's table may be made larger, but not minimised or maximised.
        {"point editor",
         [&] {
             return std::make_unique<PointEditorDialog>(FitKind::Resting, std::vector<PointRow>{},
                                                        &messages, &view);
         },
         false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> d = c.make();
        d->show();
        // Pending events are handled first so that the window is laid out and its size limits are
        // in force before they are read.
        QApplication::processEvents();
        const Qt::WindowFlags flags = d->windowFlags();
        // This hint turns off Qt's default title bar buttons, leaving only those asked for by
        // name, so the close button needs its own flag.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << c.name;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << c.name;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << c.name;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << c.name;
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint)) << c.name;
        if (c.fixed) {
            // Equal minimum and maximum sizes are how Qt expresses a window that cannot be
            // resized.
            EXPECT_EQ(d->minimumSize(), d->maximumSize()) << c.name;
        }
        d->hide();
    }
}

TEST_F(QtWidgetsTest, ThePrintDialogOpensOnTheLastChoiceOfTheRun) {
    const QString file = QDir::temp().filePath(QStringLiteral("zorvel_print_choice.pdf"));
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setOutputFileName(file);
    RememberPrintChoice(chosen);
    // A printer that no longer prints to the file, as a dialog leaves it when it starts on
    // the system's default printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString());
    QPrintDialog dialog(&printer, &view);
    ApplyPrintChoice(dialog);
    dialog.show();
    QApplication::processEvents();
    // These are object names inside Qt's own print dialog, not in this program. findChild returns
    // null when no such child exists, hence the assertions before use.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(printers, nullptr);
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(printers->currentText(), QStringLiteral("Print to File (PDF)"));
    EXPECT_EQ(fileName->text(), file);
    // Accepting passes the dialog's settings to `printer`, so the checks below show that the
    // remembered choice reaches the printer and not just the visible fields.
    dialog.accept();
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), file);
    // Without this, a later print dialog in the same process would start from this test's file.
    ForgetPrintChoice();
}

}  // namespace
}  // namespace zorvel
