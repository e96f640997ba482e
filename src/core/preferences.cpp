#include "core/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/atomic_file.h"
#include "core/notifier.h"

namespace zorvel {

void SetDefaultPreferences(Preferences& prefs) {
    prefs.xStep = 1.0f;
    prefs.soundMode = 0;
    prefs.allowForSem = 1;
    prefs.computerId = 1;
    prefs.defaultSpeed = 5;
    std::memset(prefs.reserved20, 0, sizeof prefs.reserved20);
}

Preferences DefaultPreferences() {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    return prefs;
}

void ValidateDefaultSpeed(Preferences& prefs) {
    if (prefs.defaultSpeed < 1 || prefs.defaultSpeed > 9) {
        prefs.defaultSpeed = 5;
    }
}

std::array<std::uint8_t, kPreferencesSize> PreferencesToBytes(const Preferences& prefs) {
    std::array<std::uint8_t, kPreferencesSize> bytes{};
    std::memcpy(bytes.data(), &prefs, kPreferencesSize);
    return bytes;
}

void PreferencesFromBytes(Preferences& prefs, const std::uint8_t* bytes, std::size_t count) {
    if (count > kPreferencesSize) {
        count = kPreferencesSize;
    }
    std::memcpy(&prefs, bytes, count);
}

std::string BuildPreferencesPath(const std::string& fallbackDir) {
    const char* temp = std::getenv("TEMP");
    std::string dir = (temp != nullptr && *temp != '\0') ? std::string(temp) : fallbackDir;
    return dir + "/" + kPreferencesFileName;
}

namespace {

// Opens the file only when it is a regular file of our own with no other name: in a shared
// temporary directory anyone may plant a link, a pipe or a file of their own at this path.
int OpenOwnRegularFile(const std::string& path, bool& missing) {
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Up to 416 bytes from the start of the file; fewer when the file is shorter.
std::size_t ReadRecordBytes(int fd, std::array<std::uint8_t, kPreferencesSize>& bytes) {
    std::size_t count = 0;
    while (count < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + count, bytes.size() - count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        count += static_cast<std::size_t>(n);
    }
    return count;
}

}  // namespace

void LoadPreferences(Preferences& prefs, const std::string& path, Notifier* notifier) {
    bool missing = false;
    const int fd = OpenOwnRegularFile(path, missing);
    if (fd < 0) {
        // Anything at the path that is not our own regular file is left alone: the defaults
        // apply, and the save at exit replaces that entry by a rename, never writing into it.
        SetDefaultPreferences(prefs);
        if (missing) {
            SavePreferences(prefs, path, notifier);
        }
    } else {
        std::array<std::uint8_t, kPreferencesSize> bytes{};
        const std::size_t count = ReadRecordBytes(fd, bytes);
        ::close(fd);
        PreferencesFromBytes(prefs, bytes.data(), count);
    }
    ValidateDefaultSpeed(prefs);
}

bool SavePreferences(const Preferences& prefs, const std::string& path, Notifier* notifier) {
    const auto bytes = PreferencesToBytes(prefs);
    AtomicWriteOptions options;
    options.mode = 0600;
    options.keepExistingMode = false;
    options.followSymlink = false;
    if (WriteFileAtomically(path, bytes, options) != 0) {
        if (notifier != nullptr) {
            // A plain box: the system's default error caption and OK, no icon.
            notifier->Notify(kPreferencesSaveFailed, "", MessageIcon::None);
        }
        return false;
    }
    return true;
}

}  // namespace zorvel
