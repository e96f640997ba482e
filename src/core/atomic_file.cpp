#include "core/atomic_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace zorvel {

namespace {

// The one write whose new file a signal handler may remove. The path is written while the
// slot is Filling (the handler ignores it), armed once the file exists and freed after the
// rename; a handler that removes the file leaves it Discarded.
enum : int { kSlotFree, kSlotFilling, kSlotArmed, kSlotDiscarded };
std::atomic<int> g_slot{kSlotFree};
static_assert(std::atomic<int>::is_always_lock_free, "the slot is read by signal handlers");
char g_pendingPath[PATH_MAX + 1];

std::atomic<AtomicWriteProbe> g_probe{nullptr};

// Keeps the termination signals away from this thread between creating the new file and
// recording it, and between the rename and forgetting it.
class TerminationSignalsBlocked {
public:
    TerminationSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~TerminationSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }
    TerminationSignalsBlocked(const TerminationSignalsBlocked&) = delete;
    TerminationSignalsBlocked& operator=(const TerminationSignalsBlocked&) = delete;

private:
    sigset_t m_old;
};

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The entry the write replaces: `path`, or the file a link at it leads to. Gives 0, an errno
// value or kNotARegularFile.
int ResolveTarget(const std::string& path, const AtomicWriteOptions& options, std::string& target) {
    target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? 0 : errno;  // a new file; a missing folder fails at the open
    }
    if (S_ISLNK(st.st_mode)) {
        if (!options.followSymlink) {
            return 0;
        }
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) {
            if (errno != ENOENT && errno != ELOOP) {
                return errno;
            }
            // A link to nothing: the link itself would be replaced.
            return options.requireRegularFile ? kNotARegularFile : 0;
        }
        target = resolved;
        if (::lstat(target.c_str(), &st) != 0) {
            return errno;
        }
    }
    if (S_ISDIR(st.st_mode)) {
        return EISDIR;
    }
    return options.requireRegularFile && !S_ISREG(st.st_mode) ? kNotARegularFile : 0;
}

// Whatever now stands at the resolved target may still be replaced.
bool TargetStillReplaceable(const std::string& target, const AtomicWriteOptions& options) {
    struct stat st {};
    if (!options.requireRegularFile || ::lstat(target.c_str(), &st) != 0) {
        return true;
    }
    return S_ISREG(st.st_mode) || (S_ISLNK(st.st_mode) && !options.followSymlink);
}

// Six letters or digits, so the new file's name is ".zv-" and ten bytes in all, whatever the
// length of the name it replaces; O_EXCL settles any clash.
std::string TemporaryName(const std::string& target) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[6];
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        static std::atomic<unsigned long long> counter{0};
        unsigned long long x = static_cast<unsigned long long>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
                               (static_cast<unsigned long long>(::getpid()) << 40U) ^
                               (counter++ * 0x9E3779B97F4A7C15ULL);
        for (unsigned char& r : raw) {
            x ^= x >> 31U;
            x *= 0xBF58476D1CE4E5B9ULL;
            r = static_cast<unsigned char>(x >> 56U);
        }
    }
    std::string name = DirectoryOf(target) + "/.zv-";
    for (const unsigned char r : raw) {
        name += kAlphabet[r % (sizeof kAlphabet - 1)];
    }
    return name;
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return kWriteMadeNoProgress;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself has happened
        ::close(fd);
    }
}

}  // namespace

bool DiscardPendingAtomicWrite() noexcept {
    int armed = kSlotArmed;
    if (!g_slot.compare_exchange_strong(armed, kSlotDiscarded)) {
        return false;
    }
    ::unlink(g_pendingPath);
    return true;
}

void SetAtomicWriteProbe(AtomicWriteProbe probe) {
    g_probe.store(probe);
}

int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                        const AtomicWriteOptions& options) {
    if (path.empty() || path.back() == '/') {
        return EINVAL;
    }
    std::string target;
    if (const int refused = ResolveTarget(path, options, target); refused != 0) {
        return refused;
    }

    // One write at a time is recorded for the signal handlers; the program saves from its one
    // thread, so the slot is free whenever a save starts.
    int expected = kSlotFree;
    const bool recorded = g_slot.compare_exchange_strong(expected, kSlotFilling);
    const auto release = [recorded] { return recorded ? g_slot.exchange(kSlotFree) : kSlotFree; };

    std::string temp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TemporaryName(target);
        if (recorded && temp.size() < sizeof g_pendingPath) {
            std::memcpy(g_pendingPath, temp.c_str(), temp.size() + 1);
        }
        TerminationSignalsBlocked blocked;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    static_cast<mode_t>(options.mode));
        if (fd >= 0 && recorded && temp.size() < sizeof g_pendingPath) {
            g_slot.store(kSlotArmed);
        }
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            release();
            return error;
        }
    }
    if (fd < 0) {
        release();
        return EEXIST;
    }

    int error = 0;
    struct stat old {};
    if (options.keepExistingMode && ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::fchmod(fd, old.st_mode & 0777) != 0) {
            error = errno;
        }
    }
    if (error == 0) {
        error = WriteAll(fd, bytes);
    }
    if (error == 0) {
        if (const AtomicWriteProbe probe = g_probe.load()) {
            probe();
        }
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }

    {
        TerminationSignalsBlocked blocked;
        const bool discarded = recorded && g_slot.load() == kSlotDiscarded;
        if (error == 0 && !discarded && !TargetStillReplaceable(target, options)) {
            error = kNotARegularFile;
        }
        if (error == 0 && !discarded && ::rename(temp.c_str(), target.c_str()) != 0) {
            error = errno;
        }
        if (discarded) {
            error = kWriteInterrupted;
        }
        if (error != 0 && !discarded) {
            ::unlink(temp.c_str());
        }
        // Another thread's handler may have removed the file just before the rename.
        if (release() == kSlotDiscarded && error != 0) {
            error = kWriteInterrupted;
        }
    }
    if (error != 0) {
        return error;
    }
    SyncDirectory(DirectoryOf(target));
    return 0;
}

}  // namespace zorvel
