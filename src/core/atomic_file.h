#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zorvel {

struct AtomicWriteOptions {
    // Permission bits of a new file (the umask applies), for example 0600 or 0666.
    unsigned mode = 0666;
    // An existing regular file at the path keeps its permission bits (never setuid, setgid or
    // sticky: the new file is another file).
    bool keepExistingMode = true;
    // A symbolic link at the path is resolved and its target replaced. Off, the link itself is
    // replaced and whatever it points at is never written.
    bool followSymlink = true;
    // Only a regular file is replaced: a pipe, a device, a socket or a link to nothing at the
    // path is refused with kNotARegularFile and left as it is. Off, any entry but a directory
    // is replaced by the new file.
    bool requireRegularFile = true;
};

// Returned when a write makes no progress without the system naming an error.
inline constexpr int kWriteMadeNoProgress = -1;
// The path names something other than a regular file; nothing was created or changed.
inline constexpr int kNotARegularFile = -2;
// A termination signal removed the new file (DiscardPendingAtomicWrite) before the rename.
inline constexpr int kWriteInterrupted = -3;

// Writes `bytes` to a new file with a short hidden name in the directory of `path` (created
// exclusively), checks every write, flushes it to the disk and renames it over `path`.
// Returns 0 on success; otherwise an errno value or one of the negative codes above, and the
// file at `path` is as it was and the new file has been removed.
// The new file's name is recorded while it exists so that a signal handler can remove it.
int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                        const AtomicWriteOptions& options);

// Removes the new file of the write under way, if any, and makes that write fail with
// kWriteInterrupted. Async-signal-safe: termination signal handlers call it. True when there
// was such a file.
bool DiscardPendingAtomicWrite() noexcept;

// Called, when set, once the new file holds all its bytes and before it is flushed and
// renamed: tests block in it to interrupt a save half-way. Null in the program.
using AtomicWriteProbe = void (*)();
void SetAtomicWriteProbe(AtomicWriteProbe probe);

}  // namespace zorvel
