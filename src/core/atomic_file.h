#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zorvel {

struct AtomicWriteOptions {
    // Permission bits of a new file (the umask applies), for example 0600 or 0666.
    unsigned mode = 0666;
    // An existing regular file at the path keeps its permission bits.
    bool keepExistingMode = true;
    // A symbolic link at the path is resolved and its target replaced. Off, the link itself is
    // replaced and whatever it points at is never written.
    bool followSymlink = true;
};

// Returned when a write makes no progress without the system naming an error.
inline constexpr int kWriteMadeNoProgress = -1;

// Writes `bytes` to a new file in the directory of `path` (created exclusively), checks every
// write, flushes it to the disk and renames it over `path`. Returns 0 on success; otherwise
// an errno value (or kWriteMadeNoProgress), and the file at `path` is as it was and the new
// file has been removed.
int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                        const AtomicWriteOptions& options);

}  // namespace zorvel
