// The store on a small disk: its journal stays small however long the game plays, and once the
// disk is full, saving comes back as soon as any room returns; on a disk that may only be read it
// plays from the save's values. A real small disk is a tmpfs, which only root may mount:
// elsewhere these tests are skipped.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "FreshStoreTest.h"
#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;
using namespace store_test;

UserDefault& store() { return *UserDefault::getInstance(); }

off_t sizeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : 0;
}

// A tmpfs of a few hundred kilobytes mounted on a scratch folder for the test's life.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder) : folder_(folder) {
        ::mkdir(folder.c_str(), 0755);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") == 0;
        error_ = mounted_ ? "" : std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() const {
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m") == 0;
    }
    const std::string& error() const { return error_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

// Fills the disk with a file of its own, up to the last byte it takes.
void fill(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
}

std::string key(int i) { return "a key long enough to fill pages quickly " + std::to_string(i); }

class StoreSpaceTest : public FreshStoreTest {};

TEST_F(StoreSpaceTest, TheJournalStaysSmallAndSavingResumesAsSoonAsRoomReturns) {
    const SmallDisk disk(dir_.file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const std::string path = dir_.file("disk/save.db");
    ASSERT_TRUE(UserDefault::openFile(path));
    // At most a megabyte of journal (256 pages and their frame headers), however fast the commits.
    constexpr off_t kMostJournal = 256 * (4096 + 24) + 32;

    // A long game played fast: every frame changes a few of the same 40 keys.
    off_t largestJournal = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        for (int i = 0; i < 4; ++i) store().setIntegerForKey(key((frame * 4 + i) % 40), frame);
        store().commit();
        largestJournal = std::max(largestJournal, sizeOf(path + "-wal"));
    }
    EXPECT_LE(largestJournal, kMostJournal) << "the journal of a save of " << sizeOf(path) << " bytes";
    EXPECT_FALSE(store().lastReport().ongoing) << store().lastReport().text;

    // The disk fills up while the journal holds a few hundred kilobytes of commits: a frame that
    // needs more room than is left is saved all the same, in the room the journal gives back.
    for (int frame = 0; sizeOf(path + "-wal") < 400 * 1024 && frame < 10000; ++frame) {
        store().setIntegerForKey(key(frame % 40), -frame);
        store().commit();
    }
    ASSERT_GE(sizeOf(path + "-wal"), 400 * 1024);
    const std::string filler = dir_.file("disk/filler");
    fill(filler);
    for (int i = 40; i < 2000; ++i) store().setIntegerForKey(key(i), i);
    store().commit();
    EXPECT_FALSE(store().lastReport().ongoing) << store().lastReport().text;
    EXPECT_EQ(rowsOf(path).size(), 2000u);

    // A frame larger than all the room there is fails, and is told once, until room returns.
    const std::uint64_t before = store().lastReport().serial;
    for (int i = 2000; i < 20000; ++i) store().setIntegerForKey(key(i), i);
    store().commit();
    store().commit();
    EXPECT_TRUE(store().lastReport().ongoing) << "the full disk is reported";
    EXPECT_EQ(store().lastReport().serial, before + 1);
    ASSERT_EQ(::unlink(filler.c_str()), 0);
    store().setIntegerForKey("savemygold", 5);
    store().commit();
    EXPECT_FALSE(store().lastReport().ongoing) << store().lastReport().text;
    const std::map<std::string, std::int64_t> rows = rowsOf(path);
    EXPECT_EQ(rows.size(), 20001u);
    EXPECT_EQ(rows.count(key(19999)) != 0 ? rows.at(key(19999)) : -1, 19999);
    // That frame's journal, over a megabyte, was copied into the save at once, and the next frame
    // cuts the journal file back.
    store().setIntegerForKey("savemygold", 6);
    store().commit();
    EXPECT_LE(sizeOf(path + "-wal"), 160 * 1024);
    UserDefault::close();
}

// A save on a disk that may only be read (a card locked, a file system mounted read-only) is
// played from its values, as a file of mode 444 is, and kept as it is.
TEST_F(StoreSpaceTest, ASaveOnAReadOnlyDiskIsPlayedFromItsValues) {
    const SmallDisk disk(dir_.file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const std::string path = dir_.file("disk/save.db");
    ASSERT_TRUE(UserDefault::openFile(path));
    store().setIntegerForKey("savemygold", 4321);
    UserDefault::close();
    const std::string bytes = readBytes(path);
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);

    EXPECT_FALSE(UserDefault::openFile(path));
    EXPECT_EQ(store().getIntegerForKey("savemygold"), 4321);
    EXPECT_NE(store().lastReport().text.find("can be read but not written"), std::string::npos)
        << store().lastReport().text;
    EXPECT_TRUE(store().lastReport().ongoing);
    UserDefault::close();
    EXPECT_EQ(readBytes(path), bytes);
}

}  // namespace
