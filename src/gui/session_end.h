#pragma once

#include <QObject>

namespace zorvel {

class Application;

// SIGTERM, SIGINT and SIGHUP end the program cleanly: the handler removes the temporary file
// of a save under way and wakes the event loop, which keeps the unsaved work in a recovery
// copy (Application::EndOnSignal) and leaves every event loop. A second signal while the
// first still waits for the loop ends the program at once. Call once, after the QApplication
// exists.
void InstallTerminationHandlers();

// Passes the desktop session's request to save (logout, shutdown) to the application: it
// asks about unsaved work when the session manager allows it, otherwise it keeps a recovery
// copy; Cancel at the question cancels the end of the session.
class SessionEndWatcher : public QObject {
public:
    explicit SessionEndWatcher(Application& app);
};

}  // namespace zorvel
