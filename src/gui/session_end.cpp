#include "gui/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

#include "core/atomic_file.h"
#include "gui/application.h"

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace zorvel {

namespace {

int g_wakePipe[2] = {-1, -1};
volatile sig_atomic_t g_signalWaiting = 0;

// Async-signal-safe: removes a half-written file and writes one byte to the pipe.
void OnTerminationSignal(int signalNumber) {
    const int savedErrno = errno;
    DiscardPendingAtomicWrite();
    if (g_signalWaiting != 0) {
        // The event loop never took the first request: the program is stuck.
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
    }
    g_signalWaiting = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void EndAfterSignal() {
    char buffer[16];
    while (::read(g_wakePipe[0], buffer, sizeof buffer) > 0) {
    }
    if (Application* app = Application::Instance()) {
        app->EndOnSignal();
    }
    // exit, not quit: no window may ask anything now. It leaves every running loop (a dialog
    // returns as cancelled); the timer ends the main loop should it not have started yet.
    QCoreApplication::exit(0);
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

}  // namespace

void InstallTerminationHandlers() {
    if (g_wakePipe[0] >= 0 || QCoreApplication::instance() == nullptr) {
        return;
    }
    if (::pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(g_wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &EndAfterSignal);

    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

SessionEndWatcher::SessionEndWatcher(Application& app) {
#if QT_CONFIG(sessionmanager)
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gui == nullptr) {
        return;
    }
    connect(gui, &QGuiApplication::commitDataRequest, this, [&app](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction();
        if (!app.CommitSessionData(mayAsk)) {
            manager.cancel();
        }
        if (mayAsk) {
            manager.release();
        }
    });
#else
    (void)app;
#endif
}

}  // namespace zorvel
