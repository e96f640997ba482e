// Screenshots of the panes drawn by the QPainter image surface, and the scaling dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <cmath>

#include "drawing/display_page.h"
#include "drawing/fake_view_host.h"
#include "drawing/graph_pane.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/table_pane.h"
#include "drawing/trace_pane.h"
#include "gui/graph_scaling_dialog.h"
#include "gui/gui_test_app.h"
#include "gui/painter_surface.h"

namespace zorvel {
namespace {

using testing::FakeViewHost;

// Draws graph, trace and table panes into in-memory images, and drives the axis-scaling dialog,
// checking a few telling values and saving a picture of each result. Each drawing test fills the
// document inside a FakeViewHost, builds panes on that host, draws them through an ImageSurface,
// then reads pixels or document fields back. Drawing is not passive: the best curve-fit trial is
// set while the trials table is drawn. The pictures go to the directory named by
// ZORVEL_SCREENSHOT_DIR, or to the fallback when that is unset or empty, and a failed save fails
// the test without stopping it.
void Save(const QImage& image, const char* name) {
    QString dir = qEnvironmentVariable("ZORVEL_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QStringLiteral(ZORVEL_SCREENSHOT_FALLBACK);
    }
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

// A new QImage holds uninitialised pixels, so it is filled first; wherever a pane paints nothing,
// the light cyan shows. RGB32 has no transparency, so pixels compare equal to plain opaque
// colours.
QImage NewImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(192, 255, 255));
    return image;
}

// A bare page to hand to the table panes' constructors; all it adds to DisplayPage is creating the
// scroll bar.
class TablePage : public DisplayPage {
public:
    explicit TablePage(ViewHost* v) : DisplayPage(v) { CreateScrollBar(); }
};

// A cell's trace: the bath (0 mV) until the tip enters at sample `entry`, then the cell's
// potential with a little ripple.
std::unique_ptr<CroTrace> CellTrace(double vm, int entry, double ripple) {
    auto t = std::make_unique<CroTrace>();
    for (int j = 0; j < kTraceSamples; ++j) {
        // The sine takes the sample index as radians, so the ripple stays within plus or minus
        // `ripple`. With vm -88, entry 30 and ripple 1, samples 0 to 29 are 0 and sample 30 is
        // about -88.99.
        t->samples[static_cast<std::size_t>(j)] = j < entry ? 0.0 : vm + ripple * std::sin(j);
    }
    return t;
}

// Builds an action potential from straight segments: bath, rest, a 3-sample rise, a 9-sample fall
// to 10 mV below rest, then a 13-sample recovery. With rest -84, peak 38 and entry 8, the peak
// falls on sample 20, the lowest point (-94) on sample 29, and rest is reached again on sample 42.
std::unique_ptr<CroTrace> ActionTrace(double rest, double peak, int entry) {
    auto t = std::make_unique<CroTrace>();
    for (int j = 0; j < kTraceSamples; ++j) {
        double v = j < entry ? 0.0 : rest;
        // k counts from the start of the rise, ten samples after entry; it is negative before
        // that, and the bath or rest value then stands.
        const int k = j - entry - 10;
        if (k >= 0 && k < 3) {
            // The +1 makes the last step land exactly on the peak: from -84 to 38 the three values
            // are about -43.3, -2.7 and 38.
            v = rest + (peak - rest) * (k + 1) / 3.0;
        } else if (k >= 3 && k < 12) {
            // k - 2 runs from 1 to 9, so the fall starts one step below the peak and its last
            // sample is exactly rest - 10.
            v = peak + (rest - 10.0 - peak) * (k - 2) / 9.0;
        } else if (k >= 12 && k < 25) {
            v = rest - 10.0 + 10.0 * (k - 11) / 13.0;
        }
        t->samples[static_cast<std::size_t>(j)] = v;
    }
    return t;
}

TEST(GraphScreens, GraphPanesLinearAndLogarithmic) {
    FakeViewHost host;
    QImage image = NewImage(420, 320);
    {
        // The surface lives only inside this block, so painting on the image has ended before the
        // pixels are read and the picture saved.
        ImageSurface s(image);
        GraphPane pane(&host);
        pane.DrawIn(s, {10, 10, 410, 310});
    }
    EXPECT_EQ(image.pixelColor(10 + 91, 10 + 150), QColor(192, 192, 192));  // a grid line
    Save(image, "graph_pane_linear");

    QImage logImage = NewImage(420, 320);
    {
        ImageSurface s(logImage);
        GraphPane pane(&host);
        pane.xLog = true;
        // A logarithmic axis cannot start at zero. Between 1 and 200, the value 10 lies at log 10
        // / log 200, about 0.43 of the axis length.
        pane.xMin = 1.0F;
        pane.xMax = 200.0F;
        pane.DrawIn(s, {10, 10, 410, 310});
    }
    EXPECT_EQ(logImage.pixelColor(10 + 194, 10 + 150), QColor(192, 192, 192));  // x = 10
    Save(logImage, "graph_pane_log");
}

TEST(GraphScreens, TracePanesWithTracesAndEquilibriumLines) {
    // Resting: two recorded groups, and a group in progress with one pierced and one damaged
    // cell. Action: one recorded action potential. Bilayer: its steady potential.
    FakeViewHost restHost;
    auto& rest = restHost.document;
    rest.experiment.showEqLines = true;
    rest.experiment.ek = -101.3;
    rest.experiment.ena = 58.2;
    rest.resting.traces.push_back(CellTrace(-84.5, 12, 0.4));
    rest.resting.traces.push_back(CellTrace(-62.0, 12, 0.4));
    rest.experiment.groupTraces.push_back(CellTrace(-88.0, 30, 1.0));
    rest.experiment.groupTraces.push_back(CellTrace(-31.0, 45, 2.0));

    FakeViewHost actionHost;
    auto& action = actionHost.document;
    action.experiment.showEqLines = true;
    action.experiment.ek = -84.2;
    action.experiment.ena = 58.2;
    action.action.traces.push_back(ActionTrace(-84.0, 38.0, 8));

    FakeViewHost bilayerHost;
    auto& bilayer = bilayerHost.document;
    bilayer.experiment.showEqLines = true;
    bilayer.experiment.ek = -58.2;
    bilayer.experiment.ena = 58.2;
    bilayer.bilayer.trace.samples.fill(-18.5);
    bilayer.bilayer.vmShown = true;

    QImage image = NewImage(640, 421);
    {
        ImageSurface s(image);
        RestingTracePane restingPane(&restHost);
        ActionTracePane actionPane(&actionHost);
        BilayerTracePane bilayerPane(&bilayerHost);
        restingPane.DrawIn(s, {0, 0, 200, 421});
        actionPane.DrawIn(s, {210, 0, 410, 421});
        bilayerPane.DrawIn(s, {420, 0, 640, 421});
    }
    // The plot area is cyan and its background light cyan; the bilayer's is white.
    EXPECT_EQ(image.pixelColor(100, 60), QColor(0, 255, 255));
    EXPECT_EQ(image.pixelColor(10, 60), QColor(192, 255, 255));
    EXPECT_EQ(image.pixelColor(430, 60), QColor(255, 255, 255));
    Save(image, "trace_panes");
}

TEST(GraphScreens, ResultsAndTrialsTables) {
    FakeViewHost host;
    auto& doc = host.document;
    doc.resting.ko = 20.0;
    doc.resting.nao = 135.5;
    const double ko[] = {2.5, 5.0, 10.0, 20.0};
    for (int i = 0; i < 4; ++i) {
        auto r = std::make_unique<RestingResult>();
        r->ko = ko[i];
        r->vm = -95.0 + 14.0 * i;
        r->sem = 1.2 + 0.3 * i;
        r->n = 5 - (i == 2 ? 1 : 0);
        doc.resting.results.push_back(std::move(r));
    }
    doc.action.cholo = 75.0;
    doc.action.nao = 75.0;
    auto a = std::make_unique<ActionResult>();
    a->nao = 150.0;
    a->vap = 39.6;
    a->sem = 0.8;
    a->n = 5;
    doc.action.results.push_back(std::move(a));
    for (const double p : {0.1, 0.05, 0.02, 0.03}) {
        auto t = std::make_unique<CurveFitTrial>();
        t->p = p;
        // The error grows with the distance from 0.03: the four trials get 15.5, 5.5, 3.5 and 1.5.
        // The smallest comes last, so taking the first trial as best would not pass.
        t->avSumSq = std::abs(p - 0.03) * 200.0 + 1.5;
        t->avSumSqSem = t->avSumSq * 1.3;
        t->s = std::sqrt(t->avSumSq);
        doc.restingGraph.trials.push_back(std::move(t));
    }

    TablePage page(&host);
    QImage image = NewImage(720, 421);
    {
        ImageSurface s(image);
        RestingResultsPane resting(&host, &page);
        ActionResultsPane action(&host, &page);
        TrialsPane trials(&host, &page, FitKind::Resting);
        resting.DrawIn(s, {0, 0, 224, 420});
        action.DrawIn(s, {240, 0, 464, 420});
        trials.DrawIn(s, {480, 0, 704, 420});
    }
    // Nothing in the test assigns bestTrial, so this holds only if drawing the trials pane chose
    // it.
    EXPECT_EQ(doc.restingGraph.bestTrial, doc.restingGraph.trials[3].get());
    Save(image, "results_tables");
}

// Walks one dialog through three refusals and then an acceptance. Fields 0 to 3 are xMin, xMax,
// yMin and yMax. The dialog is shown rather than executed, so accept() can be called directly and
// visibility tells whether it was refused.
TEST(ScalingDialog, RefusesBadInputAndKeepsValidValuesAsEntered) {
    GraphScalingDialog dialog({0.0F, 100.0F, -150.0F, 100.0F});
    EXPECT_EQ(dialog.windowTitle(), "Current Graph Scaling Parameters");
    EXPECT_EQ(dialog.Field(0)->text(), "0");
    EXPECT_EQ(dialog.Field(2)->text(), "-150");
    std::vector<std::string> messages;
    dialog.SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    dialog.show();
    Save(dialog.grab().toImage(), "graph_scaling_dialog");

    dialog.Field(1)->setText("1,5");
    dialog.accept();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], "Please enter a number.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Field(1)->selectedText(), "1,5");

    // The x field is repaired first, so the only thing wrong now is yMin 200 lying above yMax 100.
    dialog.Field(1)->setText("100");
    dialog.Field(2)->setText("200");
    dialog.accept();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1], kYOrderMessage);
    EXPECT_TRUE(dialog.isVisible());

    dialog.Field(2)->setText("-9950");  // 10050 mV: more than 200 grid lines
    dialog.accept();
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[2], kYSpanMessage);

    // These values are exactly representable as floats, so the limits can be compared for
    // equality. The spaces around 60 must be tolerated.
    dialog.Field(0)->setText("12.5");
    dialog.Field(2)->setText("-120.25");
    dialog.Field(3)->setText(" 60 ");
    dialog.accept();
    EXPECT_EQ(messages.size(), 3U);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Limits().xMin, 12.5F);
    EXPECT_EQ(dialog.Limits().xMax, 100.0F);
    EXPECT_EQ(dialog.Limits().yMin, -120.25F);
    EXPECT_EQ(dialog.Limits().yMax, 60.0F);
}

}  // namespace
}  // namespace zorvel
