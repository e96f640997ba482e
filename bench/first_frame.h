#pragma once

// The one clock both start-up programs stop, the same way: at the first frame of the main
// window flushed to the screen after the event loop has started. Qt paints a window and flushes
// its backing store while it handles the window's expose or update request, so the clock hands
// those events of the main window to the window itself and stops as soon as one that painted
// has been handled, before any later event is looked at.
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
#include <QWindow>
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
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint && m_handling && watched->isWidgetType()) {
            m_painted = true;
            return false;
        }
        if (m_stopped || m_handling || !watched->isWindowType() ||
            (type != QEvent::Expose && type != QEvent::UpdateRequest) || !IsMainWindow(watched)) {
            return false;
        }
        m_handling = true;
        watched->event(event);
        m_handling = false;
        if (m_painted) {
            m_stopped = true;
            PrintNow();
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, m_after);
        }
        return true;
    }

private:
    static bool IsMainWindow(QObject* window) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w) != nullptr && w->windowHandle() == window) {
                return true;
            }
        }
        return false;
    }

    std::function<void()> m_after;
    bool m_handling = false;
    bool m_painted = false;
    bool m_stopped = false;
};

}  // namespace zorvel::bench
