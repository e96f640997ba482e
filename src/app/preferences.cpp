/*
 * Keeps the settings record in a file as a plain memory image of kPreferencesSize bytes. Loading
 * lays the file's bytes over the caller's record, or sets defaults and saves them when the file
 * cannot be opened; either way the speed is checked last. Saving writes the whole image and
 * reports failure through the optional notifier.
 */
#include "app/preferences.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/notifier.h"

namespace zorvel {

void SetDefaultPreferences(Preferences& prefs) {
    prefs.xStep = 1.0f;
    prefs.soundMode = 0;
    prefs.allowForSem = 1;
    prefs.computerId = 1;
    prefs.defaultSpeed = 5;
    std::memset(prefs.reserved20, 0, sizeof prefs.reserved20);
}

void ValidateDefaultSpeed(Preferences& prefs) {
    // An invalid speed is replaced by the default, not clamped: 12 becomes 5, not 9.
    if (prefs.defaultSpeed < 1 || prefs.defaultSpeed > 9) {
        prefs.defaultSpeed = 5;
    }
}

// The struct's layout is the file format, so moving or resizing a field changes the meaning of
// files already saved.
std::array<std::uint8_t, kPreferencesSize> PreferencesToBytes(const Preferences& prefs) {
    std::array<std::uint8_t, kPreferencesSize> bytes{};
    std::memcpy(bytes.data(), &prefs, kPreferencesSize);
    return bytes;
}

// Only the first `count` bytes are replaced: with 18, everything from offset 18 on keeps its
// value. Larger counts are cut to the record size.
void PreferencesFromBytes(Preferences& prefs, const std::uint8_t* bytes, std::size_t count) {
    if (count > kPreferencesSize) {
        count = kPreferencesSize;
    }
    std::memcpy(&prefs, bytes, count);
}

std::string BuildPreferencesPath(const std::string& fallbackDir) {
    const char* temp = std::getenv("TEMP");
    // An empty TEMP counts as unset.
    std::string dir = (temp != nullptr && *temp != '\0') ? std::string(temp) : fallbackDir;
    return dir + "/" + kPreferencesFileName;
}

// Placeholder file handling; replaced by the hardened reader and writer.
void LoadPreferences(Preferences& prefs, const std::string& path, Notifier* notifier) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetDefaultPreferences(prefs);
        SavePreferences(prefs, path, notifier);
    } else {
        std::array<std::uint8_t, kPreferencesSize> bytes{};
        in.read(reinterpret_cast<char*>(bytes.data()), kPreferencesSize);
        // gcount() is the number of bytes really read, so a short file replaces only that much and
        // an empty one changes nothing.
        PreferencesFromBytes(prefs, bytes.data(), static_cast<std::size_t>(in.gcount()));
    }
    ValidateDefaultSpeed(prefs);
}

bool SavePreferences(const Preferences& prefs, const std::string& path, Notifier* notifier) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto bytes = PreferencesToBytes(prefs);
    out.write(reinterpret_cast<const char*>(bytes.data()), kPreferencesSize);
    // A file that could not be opened is noticed here too, as writing to it leaves the stream
    // failed.
    if (!out) {
        if (notifier != nullptr) {
            notifier->Notify(kPreferencesSaveFailed, "", MessageIcon::Exclamation);
        }
        return false;
    }
    return true;
}

}  // namespace zorvel
