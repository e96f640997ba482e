/*
 * Keeps a recovery copy of the work of a running program and finds the copies that ended runs left
 * behind. Each run owns two files with a common stem, the copy and a lock file; the system drops a
 * flock when its process ends, so a copy whose lock can be taken has no living owner. Open must
 * succeed before Write stores anything. TakeLeftWork returns objects that hold the locks of the
 * copies they offer, until they are discarded or destroyed.
 */
#include "core/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "core/atomic_file.h"

namespace zorvel {

namespace {

constexpr char kCopySuffix[] = ".zv";
constexpr char kLockSuffix[] = ".lock";
// The writer's temporary files; one older than this belongs to a write that was killed.
constexpr char kTemporaryPrefix[] = ".zv-";
// Ten minutes leaves room for a write still under way in another run, whose temporary file must
// not be swept away.
constexpr std::time_t kStaleTemporarySeconds = 600;

// The strict comparison refuses a name that is nothing but the suffix, so the stem is never empty.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Creates the folder and any missing parents; the new ones are private to the user.
bool MakeFolders(const std::string& folder) {
    // Starting at 1 skips a leading slash: "/a/b" tries "/a" and then "/a/b". Parts that exist
    // already report EEXIST and are passed over.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            const std::string part = folder.substr(0, at);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    // EEXIST is also reported when a plain file has the name, so the result is confirmed to be a
    // folder.
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The lock of a copy, taken without waiting; -1 while another run holds it.
int TakeLock(const std::string& lockPath) {
    // O_CREAT lets a copy whose lock file has vanished still be claimed. A failure to open gives
    // -1 as well, so the caller treats that copy as taken.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string RandomLetters() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[6] = {};
    // GRND_NONBLOCK keeps start-up from waiting for the system's random pool; the clock then
    // supplies the bytes. The letters only need to differ between runs, and Open settles a clash
    // with O_EXCL.
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        auto t = static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        for (unsigned char& r : raw) {
            r = static_cast<unsigned char>(t);
            t = t * 6364136223846793005ULL + 1442695040888963407ULL;
        }
    }
    std::string letters;
    for (const unsigned char r : raw) {
        // The subtraction leaves out the terminating zero of the array, giving 36 characters: byte
        // 40 picks index 4, the letter e.
        letters += kAlphabet[r % (sizeof kAlphabet - 1)];
    }
    return letters;
}

}  // namespace

LeftWork::LeftWork(std::string copyPath, std::string lockPath, int lockFd, std::time_t written)
    : m_copyPath(std::move(copyPath)),
      m_lockPath(std::move(lockPath)),
      m_lockFd(lockFd),
      m_written(written) {}

LeftWork::LeftWork(LeftWork&& other) noexcept
    : m_copyPath(std::move(other.m_copyPath)),
      m_lockPath(std::move(other.m_lockPath)),
      m_lockFd(other.m_lockFd),
      m_written(other.m_written) {
    // The lock has one owner; otherwise the destructor of the emptied object would close the
    // descriptor now held here.
    other.m_lockFd = -1;
}

LeftWork& LeftWork::operator=(LeftWork&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released first, while its copy stays on disk and can be offered
        // again.
        if (m_lockFd >= 0) {
            ::close(m_lockFd);
        }
        m_copyPath = std::move(other.m_copyPath);
        m_lockPath = std::move(other.m_lockPath);
        m_lockFd = other.m_lockFd;
        m_written = other.m_written;
        other.m_lockFd = -1;
    }
    return *this;
}

LeftWork::~LeftWork() {
    if (m_lockFd >= 0) {
        ::close(m_lockFd);  // the copy stays for a later start
    }
}

// Both files go while the lock is still held, so no other run can claim the copy halfway. A
// moved-from or already discarded object does nothing.
void LeftWork::Discard() {
    if (m_lockFd < 0) {
        return;
    }
    ::unlink(m_copyPath.c_str());
    ::unlink(m_lockPath.c_str());
    ::close(m_lockFd);
    m_lockFd = -1;
}

RecoveryStore::~RecoveryStore() {
    // Destruction keeps the copy; only an explicit Close(false) gives it up.
    Close(true);
}

bool RecoveryStore::Open() {
    if (IsOpen()) {
        return true;
    }
    if (m_folder.empty() || !MakeFolders(m_folder)) {
        return false;
    }
    // Only a name already in use leads to another try; any other failure ends the attempt at once.
    for (int attempt = 0; attempt < 20 && m_lockFd < 0; ++attempt) {
        const std::string id = std::to_string(::getpid()) + "-" + RandomLetters();
        const std::string lock = m_folder + "/" + id + kLockSuffix;
        const int fd =
            ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            ::unlink(lock.c_str());
            return false;
        }
        // The number is informative only: ownership rests on the flock and not on the contents, so
        // a failed write is ignored.
        const std::string pid = std::to_string(::getpid()) + "\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, pid.data(), pid.size());
        m_lockFd = fd;
        m_lockPath = lock;
        m_copyPath = m_folder + "/" + id + kCopySuffix;
    }
    return IsOpen();
}

std::vector<LeftWork> RecoveryStore::TakeLeftWork() const {
    std::vector<LeftWork> left;
    DIR* dir = ::opendir(m_folder.c_str());
    if (dir == nullptr) {
        return left;
    }
    // The names are gathered before any work because the loop below removes and may create files
    // in the folder being listed.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);

    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        const std::string path = m_folder + "/" + name;
        // This test must precede the one for a leading dot, which would skip the temporary files
        // as well.
        if (name.rfind(kTemporaryPrefix, 0) == 0) {
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                now - st.st_mtim.tv_sec > kStaleTemporarySeconds) {
                ::unlink(path.c_str());
            }
            continue;
        }
        if (name[0] == '.') {
            continue;
        }
        if (EndsWith(name, kLockSuffix)) {
            const std::string stem = path.substr(0, path.size() - (sizeof kLockSuffix - 1));
            // A lock file without a copy is litter unless its run is alive, which TakeLock finds
            // out. This store's own lock is passed over, since it may not have written a copy yet.
            if (::access((stem + kCopySuffix).c_str(), F_OK) != 0 && path != m_lockPath) {
                if (const int fd = TakeLock(path); fd >= 0) {
                    ::unlink(path.c_str());  // a run that ended with nothing to keep
                    ::close(fd);
                }
            }
            continue;
        }
        if (!EndsWith(name, kCopySuffix) || path == m_copyPath) {
            continue;
        }
        const std::string lock =
            path.substr(0, path.size() - (sizeof kCopySuffix - 1)) + kLockSuffix;
        const int fd = TakeLock(lock);
        if (fd < 0) {
            continue;  // its program still runs, or another one is offering it
        }
        // The copy may have gone between the listing and the lock, and TakeLock may then have
        // created a new lock file, so the copy is looked up again under the lock.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            ::unlink(lock.c_str());  // discarded meanwhile by another program
            ::close(fd);
            continue;
        }
        left.emplace_back(path, lock, fd, st.st_mtim.tv_sec);
    }
    // Newest first; times are whole seconds, so copies of the same second stay in the order the
    // folder listed them.
    std::stable_sort(left.begin(), left.end(), [](const LeftWork& a, const LeftWork& b) {
        return a.Written() > b.Written();
    });
    return left;
}

int RecoveryStore::Write(std::span<const std::uint8_t> bytes) {
    if (!IsOpen()) {
        return EBADF;
    }
    AtomicWriteOptions options;
    options.mode = 0600;
    options.keepExistingMode = false;
    options.followSymlink = false;
    const int error = WriteFileAtomically(m_copyPath, bytes, options);
    // A failed write leaves the flag as it was, so an earlier copy still counts when the store
    // closes.
    if (error == 0) {
        m_hasCopy = true;
    }
    return error;
}

// The lock stays held, so Write can store a new copy afterwards.
void RecoveryStore::RemoveCopy() {
    if (m_hasCopy) {
        ::unlink(m_copyPath.c_str());
        m_hasCopy = false;
    }
}

// A second call finds the store closed and returns, so the destructor is harmless after an
// explicit Close. The lock file is removed only when no copy remains, even if keepCopy is true.
void RecoveryStore::Close(bool keepCopy) {
    if (!IsOpen()) {
        return;
    }
    if (!keepCopy) {
        RemoveCopy();
    }
    if (!m_hasCopy) {
        ::unlink(m_lockPath.c_str());
    }
    ::close(m_lockFd);  // a kept copy is now unlocked: the next start offers it
    m_lockFd = -1;
}

}  // namespace zorvel
