// Feeds arbitrary bytes to the preferences loader as the preferences file. The bytes present
// must become the leading bytes of the record and the rest must keep their values, the
// speed must end in 1..9, the file must not be touched, and a save must read back the same.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/notifier.h"
#include "core/preferences.h"

namespace {

class Silent : public zorvel::Notifier {
public:
    void Notify(const std::string&, const std::string&, zorvel::MessageIcon) override {}
};

std::string g_folder;

void RemoveFolder() {
    ::unlink((g_folder + "/" + zorvel::kPreferencesFileName).c_str());
    ::rmdir(g_folder.c_str());
}

const std::string& PreferencesPath() {
    static const std::string path = [] {
        // In memory where possible: every save flushes the file to the disk.
        std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        pattern += "/zorvel-prefs-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        g_folder = pattern;
        std::atexit(RemoveFolder);
        return g_folder + "/" + zorvel::kPreferencesFileName;
    }();
    return path;
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    ssize_t n = 0;
    while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = PreferencesPath();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        std::abort();
    }
    ::close(fd);

    Silent silent;
    zorvel::Preferences prefs;
    std::memset(&prefs, 0x5A, sizeof prefs);
    const zorvel::Preferences before = prefs;
    zorvel::LoadPreferences(prefs, path, &silent);

    if (prefs.defaultSpeed < 1 || prefs.defaultSpeed > 9 || ReadFile(path) != input) {
        __builtin_trap();
    }
    const auto* loaded = reinterpret_cast<const std::uint8_t*>(&prefs);
    const auto* kept = reinterpret_cast<const std::uint8_t*>(&before);
    constexpr std::size_t speedAt = offsetof(zorvel::Preferences, defaultSpeed);
    for (std::size_t i = 0; i < zorvel::kPreferencesSize; ++i) {
        if (i >= speedAt && i < speedAt + sizeof prefs.defaultSpeed) {
            continue;
        }
        if (loaded[i] != (i < size ? data[i] : kept[i])) {
            __builtin_trap();
        }
    }

    if (!zorvel::SavePreferences(prefs, path, &silent)) {
        __builtin_trap();
    }
    zorvel::Preferences again{};
    zorvel::LoadPreferences(again, path, &silent);
    if (std::memcmp(&again, &prefs, sizeof prefs) != 0) {
        __builtin_trap();
    }
    return 0;
}
