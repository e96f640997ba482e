// The bilayer page drawn on a real image (Liberation Sans, the screen's pixel rules), with its
// two buttons rendered where the page placed them, saved for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "drawing/bilayer_page.h"
#include "drawing/command_ids.h"
#include "drawing/fake_view_host.h"
#include "drawing/recording_surface.h"
#include "gui/bilayer_dialog.h"
#include "gui/bilayer_page_factory.h"
#include "gui/gui_test_app.h"
#include "gui/painter_surface.h"

namespace zorvel {
namespace {

// Answers at once with whatever the test put in next, ignoring the current choice and never
// cancelling, so no dialog blocks the test.
class FixedChooser : public ChannelChooser {
public:
    ChannelChoice next;
    std::optional<ChannelChoice> ChooseChannels(const ChannelChoice&) override { return next; }
};

// Draws the page first, because a screen drawing gives the buttons their places, and then paints a
// push button at each one's geometry.
QImage Render(BilayerPage& page, const Rect& client) {
    QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The surface is gone before the buttons are rendered: an image can have just one active
        // painter at a time.
        ImageSurface surface(image);
        page.Draw(surface);
    }
    for (const auto& b : page.Buttons()) {
        QPushButton button(QString::fromLatin1(b->Caption().c_str()));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(13);
        button.setFont(font);
        const Rect g = b->Geometry();
        button.resize(g.Width(), g.Height());
        button.render(&image, QPoint(g.left, g.top));
    }
    return image;
}

// Without ZORVEL_SCREENSHOT_DIR this does nothing, and the colour checks on the image still run.
void Save(const QImage& image, const char* name) {
    const QByteArray dir = qgetenv("ZORVEL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(dir) + "/" + name));
}

TEST(BilayerPageScreenshot, StartUpTwoKOneNaAndAllOpen) {
    testing::FakeViewHost host;
    host.client = {0, 0, 1200, 800};
    RandomGenerator rng(12345);
    FixedChooser chooser;
    BilayerPage page(&host, rng, chooser);

    const QImage start = Render(page, host.client);
    Save(start, "bilayer_start.png");
    // The page background is light cyan, the membrane dark red.
    EXPECT_EQ(start.pixelColor(5, 5), QColor(192, 255, 255));
    // Read after Render, so the rectangle belongs to the 1200 x 800 drawing; the sample sits
    // midway across, 3 pixels below the top edge.
    const Rect m = page.Layout().membrane;
    EXPECT_EQ(start.pixelColor((m.left + m.right) / 2, m.top + 3), QColor(192, 0, 0));

    // next has to be set before OnChooseChannels, which asks the chooser for its answer during the
    // call.
    chooser.next = {2, 1};
    page.OnChooseChannels();
    Save(Render(page, host.client), "bilayer_2k_1na.png");

    chooser.next = {5, 5};
    page.OnChooseChannels();
    Save(Render(page, host.client), "bilayer_all_open.png");
}

// Uses the factory's own chooser, so the command runs the whole path: page, modal dialog, document
// and redraw request.
TEST(BilayerPageFactory, ChoosingChannelsGoesThroughTheDialog) {
    testing::FakeViewHost host;
    RandomGenerator rng(3);
    const std::unique_ptr<DisplayPage> page = CreateBilayerPage(host, rng, nullptr);
    ASSERT_NE(dynamic_cast<BilayerPage*>(page.get()), nullptr);
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<BilayerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->KButton(5)->click();
        dlg->NaButton(1)->click();
        dlg->findChild<QPushButton*>()->click();
    });
    // Blocks here until the queued clicks press OK; the results below can be read as soon as it
    // returns.
    EXPECT_TRUE(ForwardPageCommand(*page, cmd::kChooseChannels));
    EXPECT_EQ(host.document.bilayer.vmShown, 1);
    EXPECT_EQ(BilayerPotentialText(true, host.document.bilayer.vm), "  E\200m = -36.95 mV ");
    EXPECT_EQ(host.invalidations, 1);
}

TEST(BilayerPagePrinting, PrintsOnAPrinterPageWithPrinterFonts) {
    testing::FakeViewHost host;
    host.client = {0, 0, 1200, 800};
    RandomGenerator rng(5);
    FixedChooser chooser;
    chooser.next = {2, 1};
    BilayerPage page(&host, rng, chooser);
    page.OnChooseChannels();
    RecordingSurface screen;
    page.Draw(screen);  // a screen drawing places the buttons
    const Rect buttonBefore = page.Buttons()[0]->Geometry();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bilayer.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        PrinterSurface surface(printer);
        ASSERT_TRUE(surface.IsActive());
        page.Draw(surface);
        // Portrait: the picture takes 93 % of the width and 40 % of the height.
        const Rect area = surface.PrintableArea();
        // A width of 1001 gives 930.93, rounded to 931; 0.7 of that is 651.7, which the cast cuts
        // to 651.
        EXPECT_EQ(page.Layout().frame.right,
                  static_cast<int>(0.7 * std::floor(0.93 * area.Width() + 0.5)));
    }
    // Checked outside the block, since the PDF is complete only after the surface has ended its
    // painting.
    EXPECT_GT(QFileInfo(path).size(), 1000);
    // Printing lays the page out for paper but must leave the on-screen buttons where the screen
    // drawing put them.
    EXPECT_EQ(page.Buttons()[0]->Geometry(), buttonBefore);
}

}  // namespace
}  // namespace zorvel
