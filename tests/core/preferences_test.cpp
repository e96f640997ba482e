/*
 * Checks that the preferences record survives loading and saving byte for byte, using real files
 * in a temporary directory. The fixture tests put a file, link, pipe, directory or nothing at a
 * path, call LoadPreferences or SavePreferences, then compare the record in memory, what is on
 * disk and the messages a recording notifier collected. Records are compared as raw bytes, so
 * reserved space counts as much as the named fields. An entry that a load refuses gives the
 * defaults in memory and stays as it was on disk, while a failed save leaves the old file whole.
 * The last test needs no files: it changes the TEMP environment variable and checks the path built
 * from it.
 */
#include "core/preferences.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "core/notifier.h"
#include "core/test_support.h"

namespace zorvel {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Notify appends to all three vectors, so the same index in each belongs to one message. A test
// that reuses the object for several cases has to clear them between cases.
class RecordingNotifier : public Notifier {
public:
    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override {
        messages.push_back(text);
        captions.push_back(caption);
        icons.push_back(icon);
    }
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    std::vector<MessageIcon> icons;
};

// The record starts zeroed, so a byte that SetDefaultPreferences did not write would be 0 here and
// not indeterminate.
std::vector<std::uint8_t> DefaultBytes() {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    const auto bytes = PreferencesToBytes(prefs);
    return {bytes.begin(), bytes.end()};
}

// A record with every byte set, so a test sees which bytes a load replaced.
Preferences Pattern(std::uint8_t value) {
    Preferences prefs;
    // Filling by sizeof reaches reserved bytes and any padding too. This is valid only while
    // Preferences stays trivially copyable.
    std::memset(&prefs, value, sizeof prefs);
    return prefs;
}

std::vector<std::uint8_t> RecordBytes(const Preferences& prefs) {
    const auto bytes = PreferencesToBytes(prefs);
    return {bytes.begin(), bytes.end()};
}

class PreferencesFileTest : public ::testing::Test {
protected:
    // Members are initialised in order of declaration, so dir must stay above path, whose
    // initialiser calls dir.File.
    TempDir dir;
    std::string path = dir.File(kPreferencesFileName);
    RecordingNotifier notifier;
};

TEST_F(PreferencesFileTest, MissingFileIsCreatedWithTheDefaults) {
    Preferences prefs{};
    LoadPreferences(prefs, path, &notifier);

    // Numbers are stored low byte first: 1.0 as a float is 0x3F800000, hence 00 00 80 3F. The five
    // rows of four bytes make up the first 20 of the record's 416 bytes, and the other 396 must be
    // zero.
    const std::vector<std::uint8_t> expected = {0x00, 0x00, 0x80, 0x3F,   // xStep 1.0
                                                0x00, 0x00, 0x00, 0x00,   // sound none, reserved
                                                0x01, 0x00, 0x00, 0x00,   // allow for SEM
                                                0x01, 0x00, 0x00, 0x00,   // computer id 1
                                                0x05, 0x00, 0x00, 0x00};  // speed 5
    auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 416U);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20), expected);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 20, bytes.end()),
              std::vector<std::uint8_t>(396, 0));
    EXPECT_EQ(RecordBytes(prefs), bytes);
    EXPECT_TRUE(notifier.messages.empty());

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    // The directory holds one name, so creating the file left no temporary file behind.
    EXPECT_EQ(dir.Names(), std::set<std::string>{kPreferencesFileName});
}

TEST_F(PreferencesFileTest, ShortFileOverwritesOnlyItsLeadingBytes) {
    // The lengths cover an empty file, cuts inside a field (1 and 7), a cut just after the speed
    // at bytes 16 to 19, and one byte short of a full record.
    for (std::size_t length : {0U, 1U, 7U, 20U, 415U}) {
        SCOPED_TRACE(length);
        std::vector<std::uint8_t> stored(length);
        for (std::size_t i = 0; i < length; ++i) {
            // Values run from 0x20 to 0x26, so they differ from the 0x11 filler and show how far
            // the load wrote.
            stored[i] = static_cast<std::uint8_t>(0x20 + i % 7);
        }
        if (length >= 20) {
            stored[16] = 3;  // a valid speed, so the validation leaves the bytes alone
            stored[17] = stored[18] = stored[19] = 0;
        }
        WriteBytes(path, stored);

        Preferences prefs = Pattern(0x11);
        LoadPreferences(prefs, path, &notifier);
        auto expected = RecordBytes(Pattern(0x11));
        // For length 7 the expected record is 7 stored bytes, 0x11 up to byte 15, the speed 05 00
        // 00 00, then 0x11 to the end. The speed is patched after this copy because a short file
        // does not reach it.
        std::copy(stored.begin(), stored.end(), expected.begin());
        if (length < 20) {
            std::memcpy(expected.data() + 16, "\x05\0\0\0", 4);  // 0x11111111 is no speed
        }
        EXPECT_EQ(RecordBytes(prefs), expected);
        EXPECT_EQ(ReadBytes(path), stored);  // the file itself is left as it was
    }
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(PreferencesFileTest, SpeedOutsideOneToNineBecomesFiveInMemoryOnly) {
    struct Case {
        std::int32_t stored;
        std::int32_t loaded;
    };
    // 0 and 10 lie just outside the range, 1 and 9 are its ends.
    for (const Case c : {Case{0, 5}, Case{10, 5}, Case{-3, 5}, Case{1, 1}, Case{9, 9}}) {
        SCOPED_TRACE(c.stored);
        Preferences written{};
        SetDefaultPreferences(written);
        written.defaultSpeed = c.stored;
        // An id other than the default 1 shows that a bad speed is replaced alone, without
        // resetting the whole record.
        written.computerId = 77;
        WriteBytes(path, RecordBytes(written));

        Preferences prefs{};
        LoadPreferences(prefs, path, &notifier);
        EXPECT_EQ(prefs.defaultSpeed, c.loaded);
        EXPECT_EQ(prefs.computerId, 77);
        EXPECT_EQ(ReadBytes(path), RecordBytes(written));
    }
}

TEST_F(PreferencesFileTest, SaveReplacesTheFileAndLoadReadsEveryByteBack) {
    WriteBytes(path, DefaultBytes());
    Preferences prefs = Pattern(0x5A);
    // The filler would give a speed of 0x5A5A5A5A, which the load would turn into 5, and the byte
    // comparison below would fail.
    prefs.defaultSpeed = 7;
    ASSERT_TRUE(SavePreferences(prefs, path, &notifier));
    EXPECT_EQ(ReadBytes(path), RecordBytes(prefs));

    Preferences loaded{};
    LoadPreferences(loaded, path, &notifier);
    EXPECT_EQ(RecordBytes(loaded), RecordBytes(prefs));
    EXPECT_EQ(dir.Names(), std::set<std::string>{kPreferencesFileName});
    EXPECT_TRUE(notifier.messages.empty());
}

// Entries planted at the predictable path are neither read nor written through.
TEST_F(PreferencesFileTest, PlantedLinkIsNotFollowedByLoadOrSave) {
    const std::string victim = dir.File("victim");
    const std::vector<std::uint8_t> victimBytes(416, 0x33);  // would be a valid-looking record
    WriteBytes(victim, victimBytes);
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);

    Preferences prefs = Pattern(0x44);
    LoadPreferences(prefs, path, &notifier);
    // The expected record starts from the same 0x44 filler, so bytes that SetDefaultPreferences
    // might leave alone would still match.
    EXPECT_EQ(RecordBytes(prefs), RecordBytes([] {
                  Preferences p = Pattern(0x44);
                  SetDefaultPreferences(p);
                  return p;
              }()));
    struct stat st {};
    // lstat describes the link itself; stat would follow it and report the victim, a regular file.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the load must leave the link alone";
    EXPECT_EQ(ReadBytes(victim), victimBytes);

    // The save replaces the link itself with a new file.
    prefs.computerId = 9;
    ASSERT_TRUE(SavePreferences(prefs, path, &notifier));
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadBytes(path), RecordBytes(prefs));
    EXPECT_EQ(ReadBytes(victim), victimBytes);
}

// Opening a dangling link with O_CREAT normally creates the file it points to, so the load must
// not create its default file through the link.
TEST_F(PreferencesFileTest, DanglingLinkDoesNotCreateItsTarget) {
    const std::string target = dir.File("created-by-us");
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    Preferences prefs{};
    LoadPreferences(prefs, path, &notifier);
    EXPECT_EQ(prefs.defaultSpeed, 5);
    EXPECT_EQ(::access(target.c_str(), F_OK), -1);
}

// A plain open of a pipe for reading waits for a writer, so a load that did this would hang the
// test and not fail it.
TEST_F(PreferencesFileTest, PipeOrDirectoryAtThePathGivesDefaultsWithoutBlocking) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "directory");
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700), 0);
        Preferences prefs = Pattern(0x66);
        LoadPreferences(prefs, path, &notifier);
        EXPECT_EQ(prefs.computerId, 1);
        EXPECT_EQ(prefs.defaultSpeed, 5);
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode), true);
        // Clears the path for the second pass, where mkdir would fail if the pipe were still
        // there.
        TempDir::RemoveTree(path);
    }
}

TEST_F(PreferencesFileTest, AnotherUsersFileIsNeitherReadNorTouched) {
    Preferences foreign{};
    SetDefaultPreferences(foreign);
    foreign.computerId = 666;
    WriteBytes(path, RecordBytes(foreign));
    // A group of -1 leaves the group unchanged. Root can read the file whatever its mode, so the
    // default id checked below has to come from a refusal based on the owner, not from a
    // permission error.
    if (::chown(path.c_str(), ::geteuid() + 1000, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    Preferences prefs{};
    LoadPreferences(prefs, path, &notifier);
    EXPECT_EQ(prefs.computerId, 1);
    EXPECT_EQ(ReadBytes(path), RecordBytes(foreign));
}

TEST_F(PreferencesFileTest, SecondNameOfAnotherFileIsNotRead) {
    const std::string original = dir.File("elsewhere");
    Preferences other{};
    SetDefaultPreferences(other);
    other.computerId = 42;
    WriteBytes(original, RecordBytes(other));
    // A hard link is a regular file with the same owner as the original; what gives it away is a
    // link count of 2.
    ASSERT_EQ(::link(original.c_str(), path.c_str()), 0);

    Preferences prefs{};
    LoadPreferences(prefs, path, &notifier);
    EXPECT_EQ(prefs.computerId, 1);
    ASSERT_TRUE(SavePreferences(prefs, path, &notifier));
    // Both names share one inode, so a save that wrote in place would change the original as well.
    // The save has to put a new file at the path.
    EXPECT_EQ(ReadBytes(original), RecordBytes(other));
}

TEST_F(PreferencesFileTest, FailedSaveTellsTheUserAndLeavesNothing) {
    struct Case {
        const char* what;
        std::string path;
    };
    WriteBytes(dir.File("plain-file"), {1, 2, 3});
    for (const Case& c : {Case{"missing directory", dir.File("nowhere/ZorvelW.Par")},
                          Case{"directory is a file", dir.File("plain-file/ZorvelW.Par")},
                          Case{"path is a directory", dir.path() + "/"}}) {
        SCOPED_TRACE(c.what);
        // Messages are cleared here and the other two vectors at the end of the pass, so all three
        // are empty before each save.
        notifier.messages.clear();
        Preferences prefs{};
        SetDefaultPreferences(prefs);
        EXPECT_FALSE(SavePreferences(prefs, c.path, &notifier));
        EXPECT_EQ(notifier.messages, std::vector<std::string>{"Failed to open Parameters File!"});
        EXPECT_EQ(notifier.captions, std::vector<std::string>{""});
        // A plain box: the default error caption, OK and no icon.
        EXPECT_EQ(notifier.icons, std::vector<MessageIcon>{MessageIcon::None});
        notifier.captions.clear();
        notifier.icons.clear();
    }
    // Neither the missing directory nor a temporary file may appear after the failures.
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plain-file"});
}

TEST_F(PreferencesFileTest, MissingFileThatCannotBeCreatedGivesDefaultsAndOneMessage) {
    Preferences prefs = Pattern(0x22);
    LoadPreferences(prefs, dir.File("nowhere/ZorvelW.Par"), &notifier);
    EXPECT_EQ(prefs.defaultSpeed, 5);
    EXPECT_EQ(prefs.allowForSem, 1);
    // Comparing the whole vector also proves that the failed creation is reported once, not once
    // for the load and again for the save.
    EXPECT_EQ(notifier.messages, std::vector<std::string>{"Failed to open Parameters File!"});
}

TEST_F(PreferencesFileTest, SaveCutShortByTheFileSizeLimitKeepsTheOldFile) {
    Preferences old{};
    SetDefaultPreferences(old);
    old.computerId = 12;
    WriteBytes(path, RecordBytes(old));

    // The limit of 100 bytes is below the record's 416, so the write cannot complete. The lambda
    // returns 0 only if the save failed and the message was recorded.
    const int status = testing::RunWithFileSizeLimit(100, [this] {
        RecordingNotifier childNotifier;
        Preferences prefs = Pattern(0x77);
        const bool saved = SavePreferences(prefs, path, &childNotifier);
        const bool told =
            childNotifier.messages == std::vector<std::string>{"Failed to open Parameters File!"};
        return !saved && told ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the save must fail and say so";
    // Overwriting in place would have left a damaged file here, so the old record must stay until
    // the new one is fully written.
    EXPECT_EQ(ReadBytes(path), RecordBytes(old));
    EXPECT_EQ(dir.Names(), std::set<std::string>{kPreferencesFileName});
}

TEST(PreferencesPathTest, TempWhenSetAndNotEmptyOtherwiseTheFallback) {
    const char* saved = std::getenv("TEMP");
    // The value is copied because the setenv calls below may invalidate the pointer from getenv.
    const std::string savedValue = saved != nullptr ? saved : "";

    ::setenv("TEMP", "/var/tmp/x", 1);
    EXPECT_EQ(BuildPreferencesPath("/home/u/.config/zorvel"), "/var/tmp/x/ZorvelW.Par");
    ::setenv("TEMP", "", 1);
    // An empty TEMP counts as unset; otherwise the path would become /ZorvelW.Par in the root
    // directory.
    EXPECT_EQ(BuildPreferencesPath("/home/u/.config/zorvel"), "/home/u/.config/zorvel/ZorvelW.Par");
    ::unsetenv("TEMP");
    EXPECT_EQ(BuildPreferencesPath("/cfg"), "/cfg/ZorvelW.Par");

    // The environment belongs to the whole process, so later tests would see the change. If TEMP
    // was unset at the start, the unsetenv above has already restored that state.
    if (saved != nullptr) {
        ::setenv("TEMP", savedValue.c_str(), 1);
    }
}

}  // namespace
}  // namespace zorvel
