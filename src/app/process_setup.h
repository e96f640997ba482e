#pragma once

namespace zorvel {

// What the program sets up once the QApplication exists and before anything else runs: the
// C library's numbers in the C locale (Qt adopts the user's, whose decimal comma must never
// reach a report, a prompt or a file) and the names the recent-file settings are kept under.
void SetUpProcess();

}  // namespace zorvel
