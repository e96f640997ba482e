#include "core/document_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "core/document.h"
#include "core/sample_documents.h"
#include "core/test_support.h"

namespace zorvel {
namespace {

using testing::DefaultPrefs;
using testing::ReadBytes;
using testing::RichDocument;
using testing::TempDir;
using testing::WriteBytes;

class DocumentFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("lab1.zv");
};

TEST_F(DocumentFileTest, SavedFileOpensAsTheSameDocumentAndNoTemporaryFileStays) {
    const Document doc = RichDocument();
    ASSERT_EQ(SaveDocument(path, doc), std::nullopt);
    EXPECT_EQ(ReadBytes(path), SerializeDocument(doc));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"lab1.zv"});

    Document back(DefaultPrefs());
    ASSERT_EQ(LoadDocument(path, back), std::nullopt);
    EXPECT_EQ(SerializeDocument(back), SerializeDocument(doc));

    // Saving again replaces the file.
    back.resting.results.clear();
    ASSERT_EQ(SaveDocument(path, back), std::nullopt);
    EXPECT_EQ(ReadBytes(path), SerializeDocument(back));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"lab1.zv"});
}

TEST_F(DocumentFileTest, OpenFailuresNameThePathAndLeaveTheDocumentAlone) {
    WriteBytes(dir.File("plain"), {1, 2, 3});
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
        Document doc = RichDocument();
        const auto before = SerializeDocument(doc);
        EXPECT_EQ(LoadDocument(c.path, doc), std::optional<std::string>(c.message));
        EXPECT_EQ(SerializeDocument(doc), before);
    }
}

TEST_F(DocumentFileTest, UnreadableFileIsAccessDenied) {
    ASSERT_EQ(SaveDocument(path, RichDocument()), std::nullopt);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::access(path.c_str(), R_OK) == 0) {
        GTEST_SKIP() << "permissions do not bind this user (root)";
    }
    Document doc(DefaultPrefs());
    EXPECT_EQ(LoadDocument(path, doc), "Access to " + path + " was denied.");
}

TEST_F(DocumentFileTest, OpeningNeverWritesTheFile) {
    auto bytes = SerializeDocument(RichDocument());
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        if (refused) {
            bytes.resize(900);
        }
        WriteBytes(path, bytes);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        Document doc(DefaultPrefs());
        EXPECT_EQ(LoadDocument(path, doc).has_value(), refused);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_ino, before.st_ino);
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
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"plain", "folder.zv"}));
}

TEST_F(DocumentFileTest, SaveKeepsTheModeOfTheFileItReplaces) {
    const mode_t oldMask = ::umask(022);
    ASSERT_EQ(SaveDocument(path, RichDocument()), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644U);

    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(SaveDocument(path, Document(DefaultPrefs())), std::nullopt);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640U);
    ::umask(oldMask);
}

TEST_F(DocumentFileTest, SaveThroughALinkReplacesItsTarget) {
    const std::string target = dir.File("real.zv");
    WriteBytes(target, {});
    ASSERT_EQ(::symlink("real.zv", path.c_str()), 0);
    ASSERT_EQ(SaveDocument(path, RichDocument()), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(target), SerializeDocument(RichDocument()));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"lab1.zv", "real.zv"}));
}

// A document far larger than the room left.
Document BigDocument() {
    Document doc = RichDocument();
    for (int i = 0; i < 200; ++i) {
        doc.resting.traces.push_back(std::make_unique<CroTrace>(testing::MakeTrace(i)));
    }
    return doc;
}

// The file-size limit stands in for a full disk: the write stops part-way with EFBIG.
TEST_F(DocumentFileTest, SaveCutShortByAFullDiskKeepsTheOldFile) {
    ASSERT_EQ(SaveDocument(path, Document(DefaultPrefs())), std::nullopt);
    const auto old = ReadBytes(path);
    const std::string expected = "Disk full while accessing " + path + ".";

    const int status = testing::RunWithFileSizeLimit(8192, [this, &expected] {
        const auto message = SaveDocument(path, BigDocument());
        return message == expected ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the save must fail with \"" << expected << "\"";
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"lab1.zv"});
}

// The same on a really full filesystem, where the system allows mounting one.
TEST_F(DocumentFileTest, SaveOnAFullSmallFilesystemKeepsTheOldFile) {
    const std::string mountPoint = dir.File("small");
    ASSERT_EQ(::mkdir(mountPoint.c_str(), 0700), 0);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const std::string file = mountPoint + "/lab.zv";
    const auto small = RichDocument();
    EXPECT_EQ(SaveDocument(file, small), std::nullopt);
    const auto old = ReadBytes(file);
    EXPECT_EQ(SaveDocument(file, BigDocument()),
              std::optional<std::string>("Disk full while accessing " + file + "."));
    EXPECT_EQ(ReadBytes(file), old);
    std::set<std::string> names;
    if (DIR* d = ::opendir(mountPoint.c_str())) {
        while (const dirent* e = ::readdir(d)) {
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
