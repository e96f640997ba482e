/*
 * Moves whole documents between memory and disk, with the format itself left to ParseDocument and
 * SerializeDocument. LoadDocument checks what it has opened, reads it into a bounded buffer and
 * parses that; SaveDocument serialises first and then hands the bytes to WriteFileAtomically. Both
 * return nothing on success and otherwise the text to show the user.
 */
#include "core/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "core/atomic_file.h"
#include "core/document.h"
#include "core/file_errors.h"

namespace zorvel {

namespace {

// Owns an open descriptor and closes it on every way out of LoadDocument, early returns and
// exceptions included.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    // A copy would close the same number twice, perhaps after the system had given it to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A file that grows while it is read, or reports no size (a kernel file), still stops here.
constexpr int kFileTooLarge = -1;

// The whole file, an errno value or kFileTooLarge.
int ReadWholeFile(int fd, std::size_t sizeHint, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    bytes.resize(sizeHint + 1);  // one spare byte shows the end without another read
    std::size_t count = 0;
    for (;;) {
        // This test comes before the buffer grows. At kMaxDocumentBytes + 1 the buffer can't grow
        // further, and a read into no space would return 0 and pass for the end of the file. A
        // file of exactly 64 MB is still accepted.
        if (count > kMaxDocumentBytes) {
            return kFileTooLarge;
        }
        if (count == bytes.size()) {
            // With a size hint of 0 the buffer goes 1, 2, 4 and so on to 67108864 bytes, then to
            // 67108865, the one byte more that proves the file too large.
            bytes.resize(std::min(bytes.size() * 2, kMaxDocumentBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + count, bytes.size() - count);
        if (n < 0) {
            // A signal arrived before any byte was read, so nothing is lost by trying again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            break;
        }
        count += static_cast<std::size_t>(n);
    }
    bytes.resize(count);
    return 0;
}

}  // namespace

std::string TooLargeMessage(const std::string& path) {
    return path + " is larger than 64 MB and cannot be a ZORVEL document.";
}

std::string NotARegularFileMessage(const std::string& path) {
    return path + " is not a regular file and was left as it was.";
}

std::optional<std::string> LoadDocument(const std::string& path, Document& doc) {
    // Opened read-only; O_NONBLOCK keeps a named pipe from stalling the open.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // The error code is used at once, before another system call can overwrite errno.
    if (file.get() < 0) {
        return FileErrorMessage(errno, path);
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) {
        return FileErrorMessage(errno, path);
    }
    if (S_ISDIR(st.st_mode)) {
        return FileErrorMessage(EISDIR, path);
    }
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read even if the path is replaced meanwhile.
    if (!S_ISREG(st.st_mode)) {
        return std::string(kFailedToOpenDocument);  // a device or pipe is no document
    }
    // Refuses by the reported size before a buffer is allocated; ReadWholeFile applies the same
    // limit again to the bytes that really arrive.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxDocumentBytes) {
        return TooLargeMessage(path);
    }
    std::vector<std::uint8_t> bytes;
    try {
        if (const int error =
                ReadWholeFile(file.get(), static_cast<std::size_t>(st.st_size), bytes);
            error != 0) {
            // kFileTooLarge is negative and errno values are positive, so the two can't be
            // confused.
            return error == kFileTooLarge ? TooLargeMessage(path) : FileErrorMessage(error, path);
        }
        return ParseDocument(bytes, doc);
    } catch (const std::bad_alloc&) {
        return std::string(kFailedToOpenDocument);
    }
}

std::optional<std::string> SaveDocument(const std::string& path, const Document& doc) {
    std::vector<std::uint8_t> bytes;
    try {
        // The bytes are complete in memory before the path is touched, so running out of memory
        // here can't harm the existing file.
        bytes = SerializeDocument(doc);
    } catch (const std::length_error&) {
        return std::string(kFailedToSaveDocument);
    } catch (const std::bad_alloc&) {
        return std::string(kFailedToSaveDocument);
    }
    AtomicWriteOptions options;  // 0666 less the umask, an existing file's mode kept
    const int error = WriteFileAtomically(path, bytes, options);
    if (error == 0) {
        return std::nullopt;
    }
    // The writer's own result codes are picked out first; what remains is reported as a
    // file-system error.
    if (error == kNotARegularFile) {
        return NotARegularFileMessage(path);
    }
    if (error == kWriteMadeNoProgress || error == kWriteInterrupted) {
        return std::string(kFailedToSaveDocument);
    }
    return FileErrorMessage(error, path);
}

}  // namespace zorvel
