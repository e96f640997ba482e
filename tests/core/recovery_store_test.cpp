#include "core/recovery_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "core/test_support.h"

namespace zorvel {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const std::vector<std::uint8_t> kWork = {1, 2, 3, 4};
const std::vector<std::uint8_t> kOther = {9};
const std::vector<std::uint8_t> kCrashed = {7, 7};

class RecoveryStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string folder = dir.File("data/recovery");
};

// Two programs at once keep separate copies and neither offers the other's; a run that ends
// without removing its copy (here a child that exits without closing) leaves it to be offered
// once, with its time.
TEST_F(RecoveryStoreTest, CopiesOfRunningProgramsStaySeparateAndLeftOnesAreOffered) {
    RecoveryStore first(folder);
    RecoveryStore second(folder);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700U);
    ASSERT_EQ(first.Write(kWork), 0);
    ASSERT_EQ(second.Write(kOther), 0);
    EXPECT_NE(first.CopyPath(), second.CopyPath());
    EXPECT_EQ(ReadBytes(first.CopyPath()), kWork);
    EXPECT_TRUE(first.TakeLeftWork().empty());
    EXPECT_TRUE(second.TakeLeftWork().empty());

    const int status = testing::RunInChild([&] {
        RecoveryStore crashed(folder);
        if (!crashed.Open() || crashed.Write(kCrashed) != 0) {
            return 1;
        }
        ::_exit(0);  // no Close, no destructor: a crash
    });
    ASSERT_EQ(status, 0);

    std::vector<LeftWork> left = second.TakeLeftWork();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(ReadBytes(left[0].CopyPath()), kCrashed);
    EXPECT_LE(std::abs(left[0].Written() - std::time(nullptr)), 5);
    // While one program offers it, another does not.
    EXPECT_TRUE(first.TakeLeftWork().empty());
    left[0].Discard();
    EXPECT_EQ(::access(left[0].CopyPath().c_str(), F_OK), -1);
    EXPECT_TRUE(first.TakeLeftWork().empty());

    // A clean end removes the copy and the lock; a kept copy is offered, newest first.
    first.Close(false);
    second.Close(true);
    RecoveryStore third(folder);
    ASSERT_TRUE(third.Open());
    left = third.TakeLeftWork();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].CopyPath(), second.CopyPath());
    EXPECT_EQ(ReadBytes(left[0].CopyPath()), kOther);
}

TEST_F(RecoveryStoreTest, LeftCopiesComeNewestFirstAndStaleLeftoversAreCleared) {
    ASSERT_TRUE(RecoveryStore(folder).Open());  // makes the folder; its lock goes at once
    for (const auto& [name, age] :
         {std::pair{"1-old", 3600}, std::pair{"2-new", 60}, std::pair{"3-mid", 600}}) {
        const std::string copy = folder + "/" + name + ".zv";
        WriteBytes(copy, {1});
        const utimbuf times{std::time(nullptr) - age, std::time(nullptr) - age};
        ASSERT_EQ(::utime(copy.c_str(), &times), 0);
    }
    WriteBytes(folder + "/4-nothing.lock", {});  // a run that ended with nothing unsaved
    WriteBytes(folder + "/.zv-abcdef", {5});     // a write killed long ago
    const utimbuf old{std::time(nullptr) - 7200, std::time(nullptr) - 7200};
    ASSERT_EQ(::utime((folder + "/.zv-abcdef").c_str(), &old), 0);
    WriteBytes(folder + "/.zv-ghijkl", {5});  // a write going on now

    RecoveryStore store(folder);
    ASSERT_TRUE(store.Open());
    const std::vector<LeftWork> left = store.TakeLeftWork();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].CopyPath(), folder + "/2-new.zv");
    EXPECT_EQ(left[1].CopyPath(), folder + "/3-mid.zv");
    EXPECT_EQ(left[2].CopyPath(), folder + "/1-old.zv");
    EXPECT_EQ(::access((folder + "/4-nothing.lock").c_str(), F_OK), -1);
    EXPECT_EQ(::access((folder + "/.zv-abcdef").c_str(), F_OK), -1);
    EXPECT_EQ(::access((folder + "/.zv-ghijkl").c_str(), F_OK), 0);
}

TEST_F(RecoveryStoreTest, AnUnusableFolderKeepsNothing) {
    WriteBytes(dir.File("data"), {});  // a file where the folder should be
    RecoveryStore store(folder);
    EXPECT_FALSE(store.Open());
    EXPECT_NE(store.Write(kWork), 0);
    EXPECT_TRUE(store.TakeLeftWork().empty());
}

}  // namespace
}  // namespace zorvel
