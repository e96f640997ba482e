#pragma once

namespace zorvel {

// The document type and the application's own names.
inline constexpr char kAppTitle[] = "ZORVEL for Windows";
inline constexpr char kUntitled[] = "Untitled";
inline constexpr char kFileFilter[] = "ZORVEL Files (*.zv)";
inline constexpr char kFileExtension[] = ".zv";

// The key of the per-user settings that keep the recent documents.
inline constexpr char kSettingsOrganisation[] = "Quillon";
inline constexpr char kSettingsApplication[] = "Zorvel";
inline constexpr int kRecentFileCount = 4;

// The framework's question before a modified document is replaced or the program closes.
inline constexpr char kSaveChangesQuestion[] = "Save changes to %1?";

// Before the document's own file is overwritten after another program has changed it.
inline constexpr char kChangedOnDiskQuestion[] =
    "%1 was changed by another program since it was opened. Overwrite it?";

// At start-up, for work left unsaved by a run that did not end cleanly; the time follows.
inline constexpr char kRecoverQuestionStart[] = "Recover the unsaved work from ";

// Status bar.
inline constexpr char kReadyPrompt[] = "Ready";

}  // namespace zorvel
