#pragma once

// The program's own application for the GUI benchmarks: the real main window, view and pages
// on the offscreen platform, silent message boxes, no welcome box, and the view resized to any
// size. Also fills a document with a given number of results and trials.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/curve_fit.h"
#include "core/document.h"
#include "core/ionic_model.h"
#include "core/message_service.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace zorvel::bench {

class SilentMessages : public MessageService {
public:
    MessageAnswer Ask(const std::string&, const std::string&, MessageButtons, MessageIcon,
                      MessageAnswer answer) override {
        return answer;
    }
};

// Counts the paint events of one widget, so that a benchmark knows its frame was drawn.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

inline void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class BenchApp {
public:
    BenchApp() {
        qputenv("TEMP", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        AppServices s;
        s.messages = &m_messages;
        s.documentIo = StandardDocumentIo();
        s.aboutBox = [](QWidget*) {};
        s.preferencesFallbackDir = m_dir.path().toStdString();
        m_app = std::make_unique<Application>(std::move(s));
        m_app->InitInstance({});
        // The start-up finishes once the first frame is on the screen.
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000 && !View().StartedUp()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        m_counter = std::make_unique<PaintCounter>(View());
    }
    ~BenchApp() { m_app->ExitInstance(); }

    Application& App() { return *m_app; }
    PageView& View() { return *m_app->Frame()->View(); }
    Document& Doc() { return *m_app->GetDocument(); }
    int Paints() const { return m_counter->paints; }

    // The main window made just large enough for a view of w x h pixels.
    void ResizeView(int w, int h) {
        MainWindow& frame = *m_app->Frame();
        frame.showNormal();
        for (int i = 0; i < 3 && View().size() != QSize(w, h); ++i) {
            frame.resize(frame.size() + QSize(w, h) - View().size());
            Settle();
        }
        if (View().size() != QSize(w, h)) {
            std::fprintf(stderr, "the view is %d x %d, not %d x %d\n", View().width(),
                         View().height(), w, h);
            std::exit(1);
        }
    }

    // The whole view drawn again and put on the window, as a full repaint does.
    void Repaint() {
        View().Invalidate();
        View().repaint();
    }

private:
    QTemporaryDir m_dir;
    SilentMessages m_messages;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<PaintCounter> m_counter;
};

// `results` results of each experiment (their solutions cycling as a class would choose them),
// the graphs' points from them (at most 100) and `trials` curve-fitting trials on each graph.
inline void FillDocument(Document& doc, int results, int trials) {
    doc.ClearRestResults();
    doc.ClearActionResults();
    doc.ClearRestTrials();
    doc.ClearActionTrials();
    constexpr double kKo[] = {5, 10, 20, 40, 80, 150};
    constexpr double kNao[] = {150, 120, 100, 75, 50, 25};
    const double t = doc.temperature;
    for (int i = 0; i < results; ++i) {
        const double ko = kKo[i % 6];
        const double nao = kNao[i % 6];
        const double spread = 0.1 * (i % 7) - 0.3;
        auto r = std::make_unique<RestingResult>();
        *r = RestingResult{ko,
                           GhkPotential(t, 150, 15, ko, 155.5 - ko, 0.01) + spread,
                           0.4 + 0.05 * (i % 5),
                           5,
                           NernstPotential(t, ko / 150),
                           NernstPotential(t, (155.5 - ko) / 15),
                           155.5 - ko};
        doc.resting.results.push_back(std::move(r));
        auto a = std::make_unique<ActionResult>();
        *a = ActionResult{nao,
                          GhkPotential(t, 150, 15, 5, nao, 20) + spread,
                          0.6 + 0.05 * (i % 5),
                          5,
                          -80 + spread,
                          NernstPotential(t, nao / 15),
                          NernstPotential(t, 5.0 / 150),
                          150.5 - nao};
        doc.action.results.push_back(std::move(a));
    }
    doc.restingGraph.pointCount = 0;
    doc.actionGraph.pointCount = 0;
    for (int i = 0; i < results && i < kMaxPoints; ++i) {
        const RestingResult& r = *doc.resting.results[static_cast<std::size_t>(i)];
        doc.restingGraph.points[static_cast<std::size_t>(i)] =
            RestingPoint{r.ko, r.vm, r.sem, 0, 0, 0, 0, 0};
        const ActionResult& a = *doc.action.results[static_cast<std::size_t>(i)];
        doc.actionGraph.points[static_cast<std::size_t>(i)] =
            ActionPoint{a.nao, a.vap, a.sem, 0, 0, 0, 0, 0, 0};
        doc.restingGraph.pointCount = i + 1;
        doc.actionGraph.pointCount = i + 1;
    }
    for (int i = 0; i < trials; ++i) {
        MakeTrial(doc, FitKind::Resting, 0.005 + 0.0001 * i);
        MakeTrial(doc, FitKind::Action, 5 + 0.01 * i);
    }
}

}  // namespace zorvel::bench
