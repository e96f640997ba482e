#pragma once

// The one clock both start-up programs stop, the same way: at the first frame of the main
// window flushed to the screen after the event loop has started. Qt paints a window and then
// flushes its backing store within one pass of the repaint manager, so a zero timer armed at
// the first paint event of a main window fires once that frame has been flushed.
//
// At that moment the program prints one line to stdout: the monotonic clock in nanoseconds and
// the resident memory in kB, "<ns> <kB>". Then `after` runs; by default the program goes on for
// another second (the start-up settles: the program's welcome box opens) and prints the same
// line again before it exits.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench_stats.h"

namespace zorvel::bench {

class FirstFrameClock : public QObject {
public:
    explicit FirstFrameClock(std::function<void()> after = SettleAndExit)
        : m_after(std::move(after)) {
        qApp->installEventFilter(this);
    }

    static void PrintNow() {
        std::printf("%lld %ld\n", MonotonicNs(), ResidentKb());
        std::fflush(stdout);
    }
    static void SettleAndExit() {
        QTimer::singleShot(1000, qApp, [] {
            PrintNow();
            std::_Exit(0);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_armed && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window()) != nullptr) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] {
                PrintNow();
                qApp->removeEventFilter(this);
                m_after();
            });
        }
        return false;
    }

private:
    std::function<void()> m_after;
    bool m_armed = false;
};

}  // namespace zorvel::bench
