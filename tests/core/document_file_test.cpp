/*
 * Tests saving and loading documents on a real file system, with links, FIFOs, devices, long
 * names, full disks, missing rights and a process killed during a save. SaveDocument and
 * LoadDocument return an empty optional on success and the message for the student on failure. The
 * tests compare files with the bytes of SerializeDocument and look for leftover names, to show
 * that a save either completes or leaves the old entry as it was. The killed save and the runs
 * with resource limits happen in child processes, so the test program itself is not affected.
 */
#include "core/document_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "core/atomic_file.h"
#include "core/document.h"
#include "core/sample_documents.h"
#include "core/test_support.h"

namespace zorvel {
namespace {

using testing::ReadBytes;
using testing::RichDocument;
using testing::TempDir;
using testing::WriteBytes;

class DocumentFileTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so dir must stay ahead of path, which is built
    // from it.
    TempDir dir;
    std::string path = dir.File("lab1.zv");
};

TEST_F(DocumentFileTest, SavedFileOpensAsTheSameDocumentAndNoTemporaryFileStays) {
    const Document doc = RichDocument();
    ASSERT_EQ(SaveDocument(path, doc), std::nullopt);
    EXPECT_EQ(ReadBytes(path), SerializeDocument(doc));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"lab1.zv"});

    // Loading into a default document shows that the matching contents came from the file.
    Document back(DefaultPreferences());
    ASSERT_EQ(LoadDocument(path, back), std::nullopt);
    EXPECT_EQ(SerializeDocument(back), SerializeDocument(doc));

    // Saving again replaces the file.
    back.resting.results.clear();
    ASSERT_EQ(SaveDocument(path, back), std::nullopt);
    EXPECT_EQ(ReadBytes(path), SerializeDocument(back));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"lab1.zv"});
}

TEST_F(DocumentFileTest, OpenFailuresNameThePathAndLeaveTheDocumentAlone) {
    // A regular file whose three bytes are no document. It also serves as a path component that is
    // not a folder.
    WriteBytes(dir.File("plain"), {1, 2, 3});
    // Opening a FIFO for reading normally blocks until a writer appears, so this case also shows
    // that loading does not hang.
    ASSERT_EQ(::mkfifo(dir.File("pipe.zv").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const std::string d = dir.path();
    const Case cases[] = {
        {d + "/missing.zv", d + "/missing.zv was not found."},
        {d + "/no-dir/x.zv", d + "/no-dir/x.zv contains an invalid path."},
        {d + "/plain/x.zv", d + "/plain/x.zv contains an invalid path."},
        {d, "Access to " + d + " was denied."},
        {"", " contains an invalid path."},
        {d + "/pipe.zv", "Failed to open document."},
        {d + "/plain", "Unexpected file format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The document has contents before each load, so a load that cleared it and then failed
        // would show in the comparison below.
        Document doc = RichDocument();
        const auto before = SerializeDocument(doc);
        EXPECT_EQ(LoadDocument(c.path, doc), std::optional<std::string>(c.message));
        EXPECT_EQ(SerializeDocument(doc), before);
    }
}

TEST_F(DocumentFileTest, UnreadableFileIsAccessDenied) {
    ASSERT_EQ(SaveDocument(path, RichDocument()), std::nullopt);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Root can read a file with mode 0, so the refusal can be tested just where the mode takes
    // effect.
    if (::access(path.c_str(), R_OK) == 0) {
        GTEST_SKIP() << "permissions do not bind this user (root)";
    }
    Document doc(DefaultPreferences());
    EXPECT_EQ(LoadDocument(path, doc), "Access to " + path + " was denied.");
}

TEST_F(DocumentFileTest, OpeningNeverWritesTheFile) {
    auto bytes = SerializeDocument(RichDocument());
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        if (refused) {
            // Cut to 900 bytes the file ends too early and must be refused; the first round keeps
            // it whole and must succeed.
            bytes.resize(900);
        }
        WriteBytes(path, bytes);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        Document doc(DefaultPreferences());
        EXPECT_EQ(LoadDocument(path, doc).has_value(), refused);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        // The nanoseconds catch a rewrite within the same second.
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        // A file replaced under the same name would show a different inode even if its bytes were
        // equal.
        EXPECT_EQ(after.st_ino, before.st_ino);
        // Write permission comes back so that the next round can overwrite the file.
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    }
}

TEST_F(DocumentFileTest, ZeroLengthFileOpensAsAnEmptyDocument) {
    WriteBytes(path, {});
    Document doc = RichDocument();
    EXPECT_EQ(LoadDocument(path, doc), std::nullopt);
    EXPECT_TRUE(doc.resting.results.empty());
    EXPECT_EQ(doc.prefs.computerId, -17);
}

TEST_F(DocumentFileTest, SaveFailuresNameThePath) {
    WriteBytes(dir.File("plain"), {1});
    ASSERT_EQ(::mkdir(dir.File("folder.zv").c_str(), 0700), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const std::string d = dir.path();
    const Case cases[] = {
        {d + "/no-dir/x.zv", d + "/no-dir/x.zv contains an invalid path."},
        {d + "/plain/x.zv", d + "/plain/x.zv contains an invalid path."},
        {d + "/folder.zv", "Access to " + d + "/folder.zv was denied."},
        {"", " contains an invalid path."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SaveDocument(c.path, RichDocument()), std::optional<std::string>(c.message));
    }
    // The refused saves must leave nothing beside the two entries made above.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"plain", "folder.zv"}));
}

TEST_F(DocumentFileTest, SaveKeepsOnlyThePermissionBitsOfTheFileItReplaces) {
    // With the mask fixed at 022 a new file gets 0666 without those bits, which is 0644, whatever
    // mask the user has.
    const mode_t oldMask = ::umask(022);
    ASSERT_EQ(SaveDocument(path, RichDocument()), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644U);

    // The new file is not the program the old one may have been: never setuid or setgid.
    for (const mode_t mode : {mode_t{0640}, mode_t{06750}, mode_t{01600}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_EQ(SaveDocument(path, Document(DefaultPreferences())), std::nullopt);
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // 0640 stays as it is, 06750 becomes 0750 and 01600 becomes 0600, since 0777 cuts off the
        // setuid, setgid and sticky bits.
        EXPECT_EQ(st.st_mode & 07777, mode & 0777);
    }
    ::umask(oldMask);
}

// A document far larger than the room left.
Document BigDocument() {
    Document doc = RichDocument();
    // The 200 traces must take the document past both the 8192-byte limit and the 64 KB file
    // system used below.
    for (int i = 0; i < 200; ++i) {
        doc.resting.traces.push_back(std::make_unique<CroTrace>(testing::MakeTrace(i)));
    }
    return doc;
}

// Everything about a directory entry that a save could change.
struct Node {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    std::int64_t modified = 0;
    std::string link;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Node&) const = default;
};

// Describes the entry itself and not what a link points to, hence lstat. A missing entry gives a
// default Node, so two snapshots of a name that stays missing are equal; the dangling link row
// relies on this to show that its target was not created.
Node Snapshot(const std::string& path) {
    Node node;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return node;
    }
    node.exists = true;
    node.mode = st.st_mode;
    node.inode = st.st_ino;
    // st_rdev tells which device a device node stands for, while st_dev would name the file system
    // that holds the node.
    node.device = st.st_rdev;
    // Seconds and nanoseconds are joined into one number, so a rewrite within the same second
    // still differs.
    node.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        // readlink adds no terminating zero, so the length comes from its result; a failure gives
        // an empty string.
        node.link.assign(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    } else if (S_ISREG(st.st_mode)) {
        // Contents are read from regular files alone, because reading a FIFO could block.
        node.bytes = ReadBytes(path);
    }
    return node;
}

// Collects the names with the prefix of the temporary files. A folder that cannot be opened gives
// an empty set.
std::set<std::string> TemporaryNames(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            // With start position 0, rfind can match at the beginning alone, which makes this a
            // prefix test.
            if (std::string(e->d_name).rfind(".zv-", 0) == 0) {
                names.insert(e->d_name);
            }
        }
        ::closedir(d);
    }
    return names;
}

// Every kind of entry a save can meet: each is either saved or refused and left exactly as
// it was, and no temporary file ever stays.
TEST_F(DocumentFileTest, SaveTargetsAreSavedOrRefusedUntouched) {
    const std::string d = dir.path();
    // 247 + 3 gives 250 bytes and 252 + 3 gives 255, the longest name common Linux file systems
    // allow. A temporary name made by adding to the target's name would be too long here.
    const std::string longName250 = std::string(247, 'n') + ".zv";
    const std::string longName255 = std::string(252, 'm') + ".zv";
    struct Row {
        const char* name;
        std::function<void()> make;  // builds the entries in the test's folder
        std::string path;            // what the student saves to
        // Entries compared before and after a refused save; after a successful one they must still
        // be links.
        std::vector<std::string> watched;
        std::string written;  // for a save: where the bytes must land
        std::string refusal;  // for a refusal: the message
        // Zero means that the row runs without a limit.
        rlim_t fileSizeLimit = 0;
    };
    const auto old = [&] { WriteBytes(path, {9, 9, 9}); };
    const std::string notRegular = NotARegularFileMessage(path);
    const Row rows[] = {
        {"regular file", old, path, {}, path, {}},
        {"link to a file",
         [&] {
             WriteBytes(d + "/real.zv", {1});
             ASSERT_EQ(::symlink("real.zv", path.c_str()), 0);
         },
         path,
         {path},
         d + "/real.zv",
         {}},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, path, {path}, {}, notRegular},
        {"link to a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo((d + "/pipe").c_str(), 0600), 0);
             ASSERT_EQ(::symlink("pipe", path.c_str()), 0);
         },
         path,
         {path, d + "/pipe"},
         {},
         notRegular},
        {"link to a device",
         [&] { ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0); },
         path,
         {path, "/dev/null"},
         {},
         notRegular},
        {"device", [] {}, "/dev/null", {"/dev/null"}, {}, NotARegularFileMessage("/dev/null")},
        {"dangling link",
         [&] { ASSERT_EQ(::symlink("missing.zv", path.c_str()), 0); },
         path,
         {path, d + "/missing.zv"},
         {},
         notRegular},
        {"250-byte name", [] {}, d + "/" + longName250, {}, d + "/" + longName250, {}},
        {"255-byte name", [] {}, d + "/" + longName255, {}, d + "/" + longName255, {}},
        {"full file system",
         old,
         path,
         {path},
         {},
         "Disk full while accessing " + path + ".",
         8192},
    };
    const Document doc = BigDocument();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with an empty folder, so entries of the row before cannot get in its
        // way.
        TempDir::RemoveTree(d);
        ASSERT_EQ(::mkdir(d.c_str(), 0700), 0);
        row.make();
        std::vector<Node> before;
        for (const auto& w : row.watched) {
            before.push_back(Snapshot(w));
        }
        // A save that followed the link to /dev/null could put its temporary file beside the
        // device, so /dev is watched as well.
        const auto devTemporaries = TemporaryNames("/dev");

        const std::string expected = row.refusal;
        if (row.fileSizeLimit != 0) {
            // A file size limit binds a whole process, so this save runs apart from the tests and
            // reports back through a status: 0 when the message is the expected one.
            const int status = testing::RunWithFileSizeLimit(row.fileSizeLimit, [&] {
                return SaveDocument(row.path, doc) == std::optional(expected) ? 0 : 1;
            });
            EXPECT_EQ(status, 0) << "the save must fail with \"" << expected << "\"";
        } else {
            EXPECT_EQ(SaveDocument(row.path, doc),
                      expected.empty() ? std::nullopt : std::optional(expected));
        }

        if (expected.empty()) {
            EXPECT_EQ(ReadBytes(row.written), SerializeDocument(doc));
        }
        for (std::size_t i = 0; i < row.watched.size(); ++i) {
            if (expected.empty()) {
                // Saving through a link must write to its target and keep the link, not put a
                // regular file in its place.
                EXPECT_TRUE(S_ISLNK(Snapshot(row.watched[i]).mode)) << row.watched[i];
            } else {
                EXPECT_TRUE(Snapshot(row.watched[i]) == before[i]) << row.watched[i];
            }
        }
        EXPECT_EQ(TemporaryNames(d), std::set<std::string>{});
        EXPECT_EQ(TemporaryNames("/dev"), devTemporaries);
    }
}

// The seam of the killed save: the child says it is inside the write, then waits until the
// parent lets it go on (or the signal ends it).
int g_insideWrite = -1;
// The child waits on this read end. No byte is sent; closing the parent's write end ends the wait.
int g_goOn = -1;
int g_signalled = -1;
// The probe and the handler are plain functions that cannot capture anything, so their settings
// are kept in globals.
bool g_exitInHandler = false;

void WaitInsideTheWrite() {
    const char byte = 'w';
    [[maybe_unused]] ssize_t n = ::write(g_insideWrite, &byte, 1);
    char ignored = 0;
    n = ::read(g_goOn, &ignored, 1);
}

// What the program's handler does, in small: the half-written file goes, then either the
// process ends at once or the save goes on and fails.
void OnTerm(int) {
    // The discard comes first because _exit runs no destructors, so nothing after it could remove
    // the file.
    DiscardPendingAtomicWrite();
    if (g_exitInHandler) {
        ::_exit(7);
    }
    const char byte = 's';
    // write is async-signal-safe and so allowed in a handler. The byte tells the parent that the
    // discard is done.
    [[maybe_unused]] const ssize_t n = ::write(g_signalled, &byte, 1);
}

TEST_F(DocumentFileTest, SaveKilledHalfWayLeavesNoTemporaryFileAndTheOldFile) {
    for (const bool exitInHandler : {true, false}) {
        SCOPED_TRACE(exitInHandler ? "the handler ends the process" : "the save goes on");
        ASSERT_EQ(SaveDocument(path, RichDocument()), std::nullopt);
        const auto old = ReadBytes(path);
        int inside[2];
        int goOn[2];
        int signalled[2];
        ASSERT_EQ(::pipe(inside), 0);
        ASSERT_EQ(::pipe(goOn), 0);
        ASSERT_EQ(::pipe(signalled), 0);
        // fork copies unflushed stdio buffers into the child, so they are emptied first.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(goOn[1]);  // so the parent's close is the end of the pipe
            g_insideWrite = inside[1];
            g_goOn = goOn[0];
            g_signalled = signalled[1];
            g_exitInHandler = exitInHandler;
            struct sigaction action {};
            action.sa_handler = OnTerm;
            // With SA_RESTART the read in WaitInsideTheWrite resumes after the handler. Without it
            // the read would fail with EINTR, and the save would go on before the parent allowed
            // it.
            action.sa_flags = SA_RESTART;
            ::sigaction(SIGTERM, &action, nullptr);
            // The probe is set after the fork, so the parent's own saves do not stop in it.
            SetAtomicWriteProbe(WaitInsideTheWrite);
            const auto message = SaveDocument(path, BigDocument());
            ::_exit(message == std::optional<std::string>(kFailedToSaveDocument) ? 0 : 1);
        }
        char byte = 0;
        // This read returns once the child has reached the write, so the signal cannot arrive
        // before the save is under way.
        ASSERT_EQ(::read(inside[0], &byte, 1), 1);
        // The full-size temporary file exists while the child waits inside the write.
        const auto temporaries = TemporaryNames(dir.path());
        ASSERT_EQ(temporaries.size(), 1u);
        // The prefix .zv- takes four of the ten characters, so six more follow it.
        EXPECT_EQ(temporaries.begin()->size(), 10u);
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        if (!exitInHandler) {
            // The handler must have discarded the file before the pipe is closed and the save goes
            // on.
            ASSERT_EQ(::read(signalled[0], &byte, 1), 1);
            ::close(goOn[1]);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        // 7 comes from the handler; 0 means that the save went on and returned the general failure
        // message.
        EXPECT_EQ(WEXITSTATUS(status), exitInHandler ? 7 : 0);
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(dir.Names(), std::set<std::string>{"lab1.zv"});
        for (const int fd : {inside[0], inside[1], goOn[0], goOn[1], signalled[0], signalled[1]}) {
            ::close(fd);
        }
    }
}

// A file no document can be as large as is refused before a byte of it is read: the student
// sees the limit, the work stays, and a 2 GB sparse file costs no memory.
TEST_F(DocumentFileTest, FilesOverTheSizeCapAreRefusedUnread) {
    // The first size is the smallest that must be refused. The second, 2 << 30 = 2147483648, is
    // one more than a signed 32-bit integer can hold, so a size narrowed to int would turn
    // negative and pass below the cap.
    for (const off_t size : {off_t{kMaxDocumentBytes} + 1, off_t{2} << 30}) {
        SCOPED_TRACE(size);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Growing the file with ftruncate leaves a hole, so it has the full size without using
        // that much disk.
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        const std::string expected =
            path + " is larger than 64 MB and cannot be a ZORVEL document.";
        ASSERT_EQ(TooLargeMessage(path), expected);

        Document doc = RichDocument();
        const auto before = SerializeDocument(doc);
        EXPECT_EQ(LoadDocument(path, doc), std::optional(expected));
        EXPECT_EQ(SerializeDocument(doc), before);
#if !defined(__SANITIZE_ADDRESS__)
        // With the address space held to what the process has plus 128 MB, reading the file
        // would fail for want of memory and say so instead.
        const int status = testing::RunInChild([&] {
            testing::LimitAddressSpaceGrowth(std::size_t{128} << 20U);
            Document child = RichDocument();
            return LoadDocument(path, child) == std::optional(expected) ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
#endif
    }
}

// The same on a really full filesystem, where the system allows mounting one.
TEST_F(DocumentFileTest, SaveOnAFullSmallFilesystemKeepsTheOldFile) {
    const std::string mountPoint = dir.File("small");
    ASSERT_EQ(::mkdir(mountPoint.c_str(), 0700), 0);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    // The destructor unmounts on each way out, a failed assertion included, and runs before the
    // fixture's TempDir is destroyed. MNT_DETACH lets the unmount succeed even while something
    // still uses the mount.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const std::string file = mountPoint + "/lab.zv";
    const auto small = RichDocument();
    // The small document must fit in the 64 KB. The big one then fails while the first still holds
    // the name, and those old bytes must survive.
    EXPECT_EQ(SaveDocument(file, small), std::nullopt);
    const auto old = ReadBytes(file);
    EXPECT_EQ(SaveDocument(file, BigDocument()),
              std::optional<std::string>("Disk full while accessing " + file + "."));
    EXPECT_EQ(ReadBytes(file), old);
    std::set<std::string> names;
    if (DIR* d = ::opendir(mountPoint.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            // Everything except the entries for the folder and its parent is collected, so a
            // leftover without the .zv- prefix would show too.
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") {
                names.insert(e->d_name);
            }
        }
        ::closedir(d);
    }
    EXPECT_EQ(names, std::set<std::string>{"lab.zv"});
}

}  // namespace
}  // namespace zorvel
