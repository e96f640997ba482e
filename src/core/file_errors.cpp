/*
 * Turns an errno value and a path into the sentence shown to the user. FileErrorMessage groups the
 * codes by kind of failure and Fill inserts the path; for ENOENT it also asks the file system
 * whether the directory exists.
 */
#include "core/file_errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace zorvel {

namespace {

// Replaces only the first %1, so a path containing %1 is kept intact. The pattern must contain
// one, or replace throws.
std::string Fill(const char* pattern, const std::string& path) {
    std::string text(pattern);
    text.replace(text.find("%1"), 2, path);
    return text;
}

// A missing file in an existing directory is "not found"; a missing directory on the way
// makes the whole path invalid.
bool ParentDirectoryExists(const std::string& path) {
    // For data/a.txt this checks data, for /a.txt the root; a bare name belongs to the current
    // directory, which is taken to exist.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return true;
    }
    const std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string FileErrorMessage(int error, const std::string& path) {
    if (path.empty()) {
        return Fill("%1 contains an invalid path.", path);
    }
    switch (error) {
        case ENOENT:
            return ParentDirectoryExists(path) ? Fill("%1 was not found.", path)
                                               : Fill("%1 contains an invalid path.", path);
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
        case EILSEQ:
            return Fill("%1 contains an invalid path.", path);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return Fill("Access to %1 was denied.", path);
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
            return Fill("A sharing violation occurred while accessing %1.", path);
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Fill("Disk full while accessing %1.", path);
        default:
            return Fill("An unknown error occurred while accessing %1.", path);
    }
}

}  // namespace zorvel
