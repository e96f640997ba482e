// Writes preferences files into the directory given as the only argument: the seeds from
// which the preferences loader's fuzzer starts.
#include <cstdio>
#include <string>

#include "core/preferences.h"

using namespace zorvel;

namespace {

// The full record is serialised and only its first `size` bytes reach the file, which is how
// truncated seeds arise. `size` must not exceed kPreferencesSize, the length of the byte array.
bool Write(const std::string& dir, const std::string& name, const Preferences& prefs,
           std::size_t size = kPreferencesSize) {
    const auto bytes = PreferencesToBytes(prefs);
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "make_prefs_corpus: cannot create %s\n", name.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, size, f) == size;
    // fclose comes first so that the file is closed after a short write too, and an error while
    // flushing counts as failure.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_prefs_corpus DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Zeroed first, so the seed bytes do not depend on which fields the defaults set.
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    bool ok = Write(dir, "defaults.par", prefs);
    // The call stands before `&& ok`, so an earlier failure does not stop the remaining seeds from
    // being written.
    ok = Write(dir, "short.par", prefs, 18) && ok;  // ends inside the speed
    ok = Write(dir, "empty.par", prefs, 0) && ok;

    Preferences changed = prefs;
    changed.soundMode = 2;
    changed.allowForSem = 0;
    changed.computerId = -17;
    changed.defaultSpeed = 9;
    changed.reserved6[1] = 0xAB;
    changed.reserved20[395] = 0xCD;
    ok = Write(dir, "changed.par", changed) && ok;

    // All three lie outside 1..9; the files become speed0.par, speed10.par and speed-1.par.
    for (const int speed : {0, 10, -1}) {
        Preferences bad = prefs;
        bad.defaultSpeed = speed;
        ok = Write(dir, "speed" + std::to_string(speed) + ".par", bad) && ok;
    }
    return ok ? 0 : 1;
}
