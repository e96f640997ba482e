#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zorvel {

class Notifier;

// The user's preferences: a flat 416-byte little-endian record, stored as raw bytes in the
// preferences file and inside every document file.
struct Preferences {
    float xStep;             // kept; nothing depends on it
    std::int16_t soundMode;  // 0 none, 1 beep on entering a cell, 2 tone following the potential
    std::uint8_t reserved6[2];
    std::int32_t allowForSem;   // nonzero: curve-fit displays weight by the SEM of each point
    std::int32_t computerId;    // printed on reports
    std::int32_t defaultSpeed;  // 1..9, the electrode speed at start-up
    std::uint8_t reserved20[396];
};

inline constexpr std::size_t kPreferencesSize = 416;
static_assert(sizeof(Preferences) == kPreferencesSize);
static_assert(offsetof(Preferences, soundMode) == 4);
static_assert(offsetof(Preferences, allowForSem) == 8);
static_assert(offsetof(Preferences, computerId) == 12);
static_assert(offsetof(Preferences, defaultSpeed) == 16);
static_assert(offsetof(Preferences, reserved20) == 20);

inline constexpr char kPreferencesFileName[] = "ZorvelW.Par";
inline constexpr char kPreferencesSaveFailed[] = "Failed to open Parameters File!";

// The defaults; the two reserved bytes at offset 6 are left as they are.
void SetDefaultPreferences(Preferences& prefs);
// A record holding the defaults alone.
Preferences DefaultPreferences();

// A speed outside 1..9 becomes 5 (done after every read of the record).
void ValidateDefaultSpeed(Preferences& prefs);

std::array<std::uint8_t, kPreferencesSize> PreferencesToBytes(const Preferences& prefs);
// Copies the leading bytes.size() bytes (at most 416) over prefs.
void PreferencesFromBytes(Preferences& prefs, const std::uint8_t* bytes, std::size_t count);

// The directory named by TEMP when it is set and not empty, otherwise `fallbackDir`
// (the per-user configuration directory), joined with the file name.
std::string BuildPreferencesPath(const std::string& fallbackDir);

// Reads the record; a missing file is created with the defaults. A short file overwrites
// only the leading bytes. Anything but a regular file owned by the user with a single name
// (a link, a pipe, someone else's file) gives the defaults and is left untouched; only a file
// that is really missing is created.
void LoadPreferences(Preferences& prefs, const std::string& path, Notifier* notifier);

// Writes the 416 bytes through a new file renamed over the old one; on failure tells the
// notifier "Failed to open Parameters File!" and returns false.
bool SavePreferences(const Preferences& prefs, const std::string& path, Notifier* notifier);

}  // namespace zorvel
