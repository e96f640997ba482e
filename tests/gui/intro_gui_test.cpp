// The introduction wizard, the About box and the main menu page on real widgets (offscreen),
// with screenshots of each.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "drawing/fake_view_host.h"
#include "drawing/fonts.h"
#include "drawing/intro_texts.h"
#include "drawing/main_menu_page.h"
#include "drawing/picture_drawing.h"
#include "gui/about_box.h"
#include "gui/gui_test_app.h"
#include "gui/intro_wizard.h"
#include "gui/painter_surface.h"
#include "gui/qt_page_controls.h"
#include "gui/qt_text.h"

namespace zorvel {
namespace {

void SaveScreenshot(const QImage& image, const QString& name) {
    const QString dir = testing::ScreenshotDir();
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

class IntroGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::EnsureGuiApp(); }
};

TEST_F(IntroGuiTest, WizardWalksThroughFivePagesWithoutFinish) {
    IntroSheet sheet;
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QAbstractButton* back = sheet.button(QWizard::BackButton);
    QAbstractButton* next = sheet.button(QWizard::NextButton);
    QAbstractButton* cancel = sheet.button(QWizard::CancelButton);
    const QSize sheetSize = sheet.size();
    for (int i = 0; i < kIntroPageCount; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(sheet.currentId(), i);
        auto* page = qobject_cast<IntroPage*>(sheet.currentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PageIndex(), i);
        // Every page shows whole (332 x 215 dialog units at least), in a sheet of one size.
        EXPECT_EQ(sheet.size(), sheetSize);
        EXPECT_GE(page->width(), page->minimumWidth());
        EXPECT_GE(page->height(), page->minimumHeight());
        EXPECT_TRUE(sheet.rect().contains(QRect(page->mapTo(&sheet, QPoint(0, 0)), page->size())));
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Introduction - page %1 of 5").arg(i + 1));
        EXPECT_EQ(back->isEnabled(), i > 0);
        EXPECT_TRUE(next->isVisible());
        EXPECT_EQ(next->isEnabled(), i < kIntroPageCount - 1);
        EXPECT_TRUE(cancel->isEnabled());
        EXPECT_FALSE(sheet.button(QWizard::FinishButton)->isVisible());
        EXPECT_FALSE(sheet.button(QWizard::CommitButton)->isVisible());
        EXPECT_EQ(next->text().remove('&'), "Next >");
        SaveScreenshot(sheet.grab().toImage(), QString("intro_page_%1").arg(i + 1));
        QTest::mouseClick(next, Qt::LeftButton);
    }
    // Next on the last page does nothing.
    EXPECT_EQ(sheet.currentId(), kIntroPageCount - 1);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(sheet.currentId(), kIntroPageCount - 2);
}

TEST_F(IntroGuiTest, EnterOnTheLastPageDoesNotFinish) {
    // Enter presses the default button: Next on the first pages; on the last page, where
    // Next is disabled and there is no Finish, it must not close the wizard.
    IntroSheet sheet;
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_EQ(sheet.currentId(), 1);
    while (sheet.currentId() < kIntroPageCount - 1) sheet.next();
    QTest::keyClick(&sheet, Qt::Key_Return);
    QTest::keyClick(&sheet, Qt::Key_Enter);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.currentId(), kIntroPageCount - 1);
}

TEST_F(IntroGuiTest, EquationPictureLiesOnTheFifthPageOnly) {
    IntroSheet sheet;
    EXPECT_TRUE(qobject_cast<IntroPage*>(sheet.page(0))->PictureRect().isEmpty());
    const QRect picture = qobject_cast<IntroPage*>(sheet.page(4))->PictureRect();
    EXPECT_FALSE(picture.isEmpty());
    // 157 x 33 dialog units: the natural 235 x 53 of the picture, give or take a pixel.
    const qreal scale = sheet.logicalDpiX() / 96.0;
    EXPECT_NEAR(picture.width(), 236 * scale, 1.5 * scale);
    EXPECT_NEAR(picture.height(), 54 * scale, 1.5 * scale);
}

TEST_F(IntroGuiTest, CancelClosesFromEveryPage) {
    for (int start = 0; start < kIntroPageCount; ++start) {
        SCOPED_TRACE(start + 1);
        IntroSheet sheet;
        sheet.show();
        for (int i = 0; i < start; ++i) sheet.next();
        ASSERT_EQ(sheet.currentId(), start);
        QTest::mouseClick(sheet.button(QWizard::CancelButton), Qt::LeftButton);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
    }
}

TEST_F(IntroGuiTest, EntryPointsRunModallyAndReturn) {
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    QString seen;
    auto watch = [&seen] {
        QTimer::singleShot(0, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            seen = modal->metaObject()->className();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    };
    watch();
    RunIntroduction(&parent);
    EXPECT_EQ(seen, "zorvel::IntroSheet");
    watch();
    ShowAboutBox(&parent);
    EXPECT_EQ(seen, "zorvel::AboutDialog");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(IntroGuiTest, AboutBoxHasNoCaptionAndClosesWithItsButton) {
    AboutDialog dialog;
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dialog.CloseButton()->text(), "Close");
    EXPECT_TRUE(dialog.CloseButton()->isDefault());
    const qreal scale = dialog.logicalDpiX() / 96.0;
    EXPECT_NEAR(dialog.width(), 645 * scale, 1.5 * scale);
    // The Close button sits in the bottom-right corner.
    const QRect close = dialog.CloseButton()->geometry();
    EXPECT_NEAR(close.left(), 555 * scale, 1.5 * scale);
    EXPECT_LT(close.right(), dialog.width());
    EXPECT_LT(close.bottom(), dialog.height());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage shot = dialog.grab().toImage();
    SaveScreenshot(shot, "about_box");
    // Light yellow around, black picture on the left.
    EXPECT_EQ(shot.pixelColor(shot.width() * 3 / 4, shot.height() / 2), QColor(255, 255, 192));
    EXPECT_EQ(shot.pixelColor(static_cast<int>(30 * scale), static_cast<int>(150 * scale)),
              QColor(0, 0, 0));
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(IntroGuiTest, PicturesStaySharpWhenLarge) {
    // Three times the natural size: shapes are drawn, not scaled up from pixels.
    QImage image(894, 837, QImage::Format_RGB32);
    QImage equation(940, 212, QImage::Format_RGB32);
    {
        ImageSurface surface(image);
        DrawApparatusPicture(surface, Rect{0, 0, 894, 837});
        ImageSurface eqSurface(equation);
        DrawEquationPicture(eqSurface, Rect{0, 0, 940, 212});
    }
    SaveScreenshot(image, "about_picture_large");
    SaveScreenshot(equation, "equation_picture_large");
    const auto at = [&](double x, double y) {
        return image.pixelColor(static_cast<int>(x * 894), static_cast<int>(y * 837));
    };
    EXPECT_EQ(at(0.30, 0.10), QColor(0, 102, 102));      // left electrode's glass
    EXPECT_EQ(at(0.85, 0.10), QColor(0, 102, 102));      // right electrode's glass
    EXPECT_EQ(at(0.60, 0.10), QColor(0, 0, 0));          // black between them
    EXPECT_EQ(at(0.308, 0.875), QColor(255, 255, 102));  // middle of the first cell
    EXPECT_EQ(at(0.50, 0.94), QColor(255, 255, 0));      // the bar under the cells
    // The equation is black on white and uses the whole height.
    int inked = 0;
    for (int y = 0; y < equation.height(); ++y)
        if (equation.pixelColor(equation.width() / 2, y) != QColor(255, 255, 255)) ++inked;
    EXPECT_GT(inked, 20);
    EXPECT_EQ(equation.pixelColor(0, 0), QColor(255, 255, 255));
}

// A stand-in for the program's view: the platform's real page buttons as children of a
// widget that shows the page drawn on its backing image; clicks are collected.
class WidgetViewHost : public testing::FakeViewHost {
public:
    explicit WidgetViewHost(QWidget* widget) : m_widget(widget) {}
    std::unique_ptr<PageButton> CreateButton(const std::string& caption, int commandId,
                                             ButtonFontKind) override {
        QFont font = ToQFont(ArialFont(10, m_widget->logicalDpiY()));
        return std::make_unique<QtPageButton>(m_widget, caption, commandId, font,
                                              [this](int id) { commands.push_back(id); });
    }
    std::vector<int> commands;

private:
    QWidget* m_widget;
};

TEST_F(IntroGuiTest, MainMenuPageScreenshot) {
    QWidget view;
    view.resize(1000, 500);
    WidgetViewHost host(&view);
    host.client = {0, 0, 1000, 500};
    MainMenuPage page(&host);
    page.Show(true);
    QImage backing(1000, 500, QImage::Format_RGB32);
    {
        ImageSurface surface(backing);
        page.Draw(surface);
    }
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setBrush(QPalette::Window, QBrush(backing));
    view.setPalette(palette);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.grab().toImage();
    SaveScreenshot(shot, "main_menu");
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(192, 255, 255));
    const auto buttons = view.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 7);
    EXPECT_EQ(buttons[0]->geometry(), QRect(300, 150, 400, 40));
    EXPECT_EQ(buttons[6]->geometry(), QRect(300, 450, 400, 40));
    for (QPushButton* b : buttons) EXPECT_TRUE(b->isVisible());
    // Each button sends its own command to the view.
    for (QPushButton* b : buttons) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(host.commands, (std::vector<int>{1140, 1141, 1142, 1143, 1144, 1145, 1146}));
    EXPECT_EQ(buttons[0]->text(), "Introduction");
    EXPECT_EQ(buttons[6]->text(), "Exit");
    page.Show(false);
    for (QPushButton* b : buttons) EXPECT_FALSE(b->isVisible());
}

}  // namespace
}  // namespace zorvel
