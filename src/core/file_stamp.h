#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zorvel {

// What tells one state of a file from another without reading it: the file (device and
// inode), its size and its modification time to the nanosecond. A save by another program
// changes the time or, when it replaces the file, the inode.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` (links followed); none when there is no such file.
std::optional<FileStamp> StampOfFile(const std::string& path);

}  // namespace zorvel
