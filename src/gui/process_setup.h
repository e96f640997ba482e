#pragma once

namespace zorvel {

struct AppServices;
class QtFileChooser;
class QtMessageService;

// What the program sets up once the QApplication exists and before anything else runs: the
// C library's numbers in the C locale (Qt adopts the user's, whose decimal comma must never
// reach a report, a prompt or a file), the names the recent-file settings are kept under, and
// a clean end on SIGTERM, SIGINT and SIGHUP.
void SetUpProcess();

// The services of the running program: message boxes and file dialogs over the given objects,
// the document files, the About box, the introduction, the sound module beside the program and
// the recovery copies in the per-user data folder.
AppServices ProgramServices(QtMessageService& messages, QtFileChooser& files);

}  // namespace zorvel
