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
#include <utility>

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
// played from its values, as a file of mode 444 is, and kept as it is; so is the journal a killed
// game left there without its -shm, which holds its last commits.
TEST_F(StoreSpaceTest, ASaveOnAReadOnlyDiskIsPlayedFromItsValues) {
    const SmallDisk disk(dir_.file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const std::string path = dir_.file("disk/save.db");
    ASSERT_TRUE(UserDefault::openFile(path));
    store().setIntegerForKey("savemygold", 4321);
    UserDefault::close();
    const std::string bytes = readBytes(path);
    const std::string killed = dir_.file("disk/killed.db");
    ASSERT_TRUE(UserDefault::openFile(killed));
    store().setIntegerForKey("savemygold", 1);
    UserDefault::close();
    leaveJournalOfAKilledWriter(killed, "UPDATE store SET value = 4322 WHERE key = 'savemygold';", false);
    const auto contentsBefore = folderContents(dir_.file("disk"));
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);

    for (const auto& [save, gold] : {std::pair{path, 4321}, std::pair{killed, 4322}}) {
        EXPECT_FALSE(UserDefault::openFile(save));
        EXPECT_EQ(store().getIntegerForKey("savemygold"), gold) << save;
        EXPECT_NE(store().lastReport().text.find("progress cannot be saved"), std::string::npos)
            << store().lastReport().text;
        EXPECT_TRUE(store().lastReport().ongoing);
        UserDefault::close();
    }
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_EQ(folderContents(dir_.file("disk")), contentsBefore);
}

// A disk already full when the game starts: the save (and the journal a killed game left, whose
// -shm is gone) is played from its values and kept as it is, never set aside as damaged; the
// player is told that progress cannot be saved now, and once there is room again every value,
// those played meanwhile included, is saved in that same file.
TEST_F(StoreSpaceTest, AFullDiskAtTheStartKeepsTheSaveAndSavesAgainOnceThereIsRoom) {
    const SmallDisk disk(dir_.file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    struct Case {
        const char* name;
        bool killedJournal;  // the last gold is in a journal without its -shm
    };
    for (const Case c : {Case{"save.db", false}, Case{"journal.db", true}}) {
        const std::string path = dir_.file("disk/") + c.name;
        ASSERT_TRUE(UserDefault::openFile(path));
        store().setIntegerForKey("savemygold", 777);
        UserDefault::close();
        if (c.killedJournal) {
            leaveJournalOfAKilledWriter(path, "UPDATE store SET value = 778 WHERE key = 'savemygold';", false);
        }
        const std::int32_t gold = c.killedJournal ? 778 : 777;
        const std::string filler = dir_.file("disk/filler");
        fill(filler);
        const auto contentsBefore = folderContents(dir_.file("disk"));

        EXPECT_FALSE(UserDefault::openFile(path));
        const UserDefault::Report told = store().lastReport();
        EXPECT_NE(told.text.find("progress cannot be saved now"), std::string::npos) << told.text;
        EXPECT_TRUE(told.ongoing);
        EXPECT_EQ(store().getIntegerForKey("savemygold"), gold) << c.name;
        store().setIntegerForKey("savemyhp", 5);
        store().commit();
        EXPECT_EQ(folderContents(dir_.file("disk")), contentsBefore) << c.name << ": nothing moved, nothing written";
        EXPECT_EQ(store().lastReport().serial, told.serial) << "told once";

        ASSERT_EQ(::unlink(filler.c_str()), 0);
        for (int look = 0; look < 30 && !store().isFileBacked(); ++look) {
            ::usleep(100 * 1000);
            store().commit();
        }
        EXPECT_TRUE(store().isFileBacked()) << c.name << ": the file is used again once there is room";
        EXPECT_FALSE(store().lastReport().ongoing) << store().lastReport().text;
        EXPECT_NE(store().lastReport().text.find("works again"), std::string::npos) << store().lastReport().text;
        UserDefault::close();
        EXPECT_EQ(rowsOf(path), (std::map<std::string, std::int64_t>{{"savemygold", gold}, {"savemyhp", 5}})) << c.name;
        EXPECT_TRUE(filesStartingWith(dir_.file("disk"), std::string(c.name) + ".broken").empty());
    }
}

}  // namespace
