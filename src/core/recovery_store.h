#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace zorvel {

// A copy of unsaved work left by a run that did not end cleanly. While it exists this run
// holds the copy's lock, so a program starting at the same time does not offer it too.
class LeftWork {
public:
    LeftWork(std::string copyPath, std::string lockPath, int lockFd, std::time_t written);
    ~LeftWork();
    LeftWork(LeftWork&& other) noexcept;
    LeftWork& operator=(LeftWork&& other) noexcept;
    LeftWork(const LeftWork&) = delete;
    LeftWork& operator=(const LeftWork&) = delete;

    const std::string& CopyPath() const { return m_copyPath; }
    // When the copy was last written.
    std::time_t Written() const { return m_written; }
    // Deletes the copy and its lock file.
    void Discard();

private:
    std::string m_copyPath;
    std::string m_lockPath;
    int m_lockFd;
    std::time_t m_written;
};

// The recovery copies of the running programs in one folder: each run has its own copy
// ("<id>.zv") and lock file ("<id>.lock", locked for the whole run), so two programs running at
// once keep separate copies, and a copy whose lock nobody holds was left by a run that ended
// without removing it (a crash, a kill, a power cut, the end of the desktop session).
class RecoveryStore {
public:
    explicit RecoveryStore(std::string folder) : m_folder(std::move(folder)) {}
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Takes this run's place: creates the folder (private to the user) and this run's lock.
    // False when the folder cannot be used; the store then writes nothing.
    bool Open();
    bool IsOpen() const { return m_lockFd >= 0; }

    // The copies of runs that have ended, newest first, each locked for this run; lock files
    // without a copy and stale temporary files of interrupted writes are removed on the way.
    std::vector<LeftWork> TakeLeftWork() const;

    // Replaces this run's copy atomically; 0 or the writer's error.
    int Write(std::span<const std::uint8_t> bytes);
    bool HasCopy() const { return m_hasCopy; }
    // Deletes this run's copy.
    void RemoveCopy();
    // The end of this run: the lock file goes, and the copy too unless `keepCopy`, in which
    // case the next start finds it unlocked.
    void Close(bool keepCopy);

    const std::string& CopyPath() const { return m_copyPath; }

private:
    std::string m_folder;
    std::string m_copyPath;
    std::string m_lockPath;
    int m_lockFd = -1;
    bool m_hasCopy = false;
};

}  // namespace zorvel
