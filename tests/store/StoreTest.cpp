#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "FaultyVfs.h"
#include "FreshStoreTest.h"
#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;
using Clamp = UserDefault::Clamp;
using Values = std::map<std::string, std::int32_t>;
using namespace store_test;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// A Clamp lists a flag and a value for the lower bound, then a flag and a value for the upper one.
// A false flag switches its bound off, so the number beside it does not count: the 0 in kAtMost99
// is no lower limit.
constexpr Clamp kNoClamp{};
constexpr Clamp kGold{true, 0, true, 999999999};
constexpr Clamp kAtMost99{false, 0, true, 99};
constexpr Clamp kAtLeast1{true, 1, false, 0};

// The instance is asked for on every call, so no test keeps a reference across an open or a close,
// which put other contents behind it.
UserDefault& store() { return *UserDefault::getInstance(); }
std::int32_t get(std::string_view key) { return store().getIntegerForKey(key); }
void set(std::string_view key, std::int32_t value) { store().setIntegerForKey(key, value); }

class StoreTest : public FreshStoreTest {};

// Death tests fork: these run a whole scenario in a child process whose process-wide settings
// (user id, file size limit) must not leak into the other tests.
using StoreDeathTest = StoreTest;


TEST_F(StoreTest, AbsentKeysReadZeroAndEveryWriteIsVisibleAtOnce) {
    EXPECT_EQ(get("savemygold"), 0);
    EXPECT_TRUE(store().snapshot().empty()) << "reading a key must not create it";

    // The length is given because a plain C string would end at the NUL and leave the key "slot".
    // The 8 bytes are four letters, the NUL and three more letters.
    const std::string withNul("slot\0two", 8);
    set("savemygold", 120);
    set("", kMin);
    set(withNul, kMax);
    set("writtenzero", 0);
    EXPECT_EQ(get("savemygold"), 120);
    EXPECT_EQ(get(""), kMin);
    EXPECT_EQ(get(withNul), kMax);
    EXPECT_EQ(get("slot"), 0) << "a key is all of its bytes, not its C-string prefix";
    // The whole map is compared, so an extra key fails too. The read of the absent "slot" just
    // above must therefore have left nothing behind.
    const Values expected{{"", kMin}, {"savemygold", 120}, {withNul, kMax}, {"writtenzero", 0}};
    EXPECT_EQ(store().snapshot(), expected) << "a key written 0 is a written key";
}

TEST_F(StoreTest, AddSaturatesToThirtyTwoBitsThenClampsAgainstTheSum) {
    // An old value of nullopt means the key is never written before the add, which is different
    // from a key holding 0.
    struct Case {
        const char* what;
        std::optional<std::int32_t> old;
        std::int32_t delta;
        Clamp clamp;
        std::int32_t expected;
    };
    // Order matters in these rows. kMax + kMax first saturates to 2147483647 and is then cut to
    // 999999999. With crossed bounds 10 and 5, a sum of 3 is below 10 and becomes 10, and stays so
    // because 3 itself is not above 5. A sum of 7 is below 10 too, but also above 5, so the upper
    // bound wins with 5.
    const Case cases[] = {
        {"gold -5 from 3", 3, -5, kGold, 0},
        {"gold +10 from 999999990", 999999990, 10, kGold, 999999999},
        {"hp +1 at 99", 99, 1, kAtMost99, 99},
        {"speed -1 at 1", 1, -1, kAtLeast1, 1},
        {"an absent key adds to 0", std::nullopt, 7, kNoClamp, 7},
        {"INT32_MAX + 1 saturates", kMax, 1, kNoClamp, kMax},
        {"INT32_MIN - 1 saturates", kMin, -1, kNoClamp, kMin},
        {"a saturated sum is still clamped", kMax, kMax, kGold, 999999999},
        {"a negative overflow meets the lower bound", kMin, kMin, kGold, 0},
        // Bounds that cross: both compare with the sum, lower first, so upper has the last word.
        {"crossed bounds, sum below both", 0, 3, Clamp{true, 10, true, 5}, 10},
        {"crossed bounds, sum between", 0, 7, Clamp{true, 10, true, 5}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store. Otherwise "key" would still hold the previous
        // result and the absent-key case would add to that.
        UserDefault::openInMemory();
        if (c.old) set("key", *c.old);
        // The returned value and the stored one are checked apart, since a clamp applied to only
        // one of them would go unnoticed.
        EXPECT_EQ(store().addIntegerForKey("key", c.delta, c.clamp), c.expected);
        EXPECT_EQ(get("key"), c.expected);
    }
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_TRUE(store().isFileBacked());
    EXPECT_EQ(store().path(), path_);

    // The keys are chosen to break careless storage: SQL text that would end a quoted string, a
    // NUL in the middle, an empty key and bytes outside ASCII. The values include both ends of the
    // 32-bit range.
    const Values written{{"savemygold", 999999999}, {"weapondata[29]", 10000}, {"'); DROP TABLE store; --", -7},
                         {std::string("a\0b", 3), kMin},        {"", kMax},               {"\xd0\xba\xd0\xbb", 1}};
    for (const auto& [key, value] : written) set(key, value);
    store().commit();
    store().addIntegerForKey("savemyhp", 5, kAtMost99);  // not committed yet: close commits it
    UserDefault::close();

    EXPECT_FALSE(store().isFileBacked()) << "after close the store is a fresh one in memory";
    EXPECT_TRUE(store().snapshot().empty());

    ASSERT_TRUE(UserDefault::openFile(path_));
    // The add of 5 started from an absent key, so 0 + 5 = 5, below the bound of 99. It appears
    // here only if close wrote the uncommitted change.
    Values expected = written;
    expected["savemyhp"] = 5;
    EXPECT_EQ(store().snapshot(), expected) << "keys loaded from the file are part of the snapshot";

    set("savemygold", 1);  // opening another store commits this one first
    ASSERT_TRUE(UserDefault::openFile(dir_.file("other.db")));
    EXPECT_TRUE(store().snapshot().empty());
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(get("savemygold"), 1);
    // The path is taken from the very store this call replaces, so both the name and the committed
    // value have to outlast the switch.
    ASSERT_TRUE(UserDefault::openFile(store().path())) << "reopening the store's own path";
    EXPECT_EQ(get("savemygold"), 1);
}

TEST_F(StoreTest, OnlyFinishedCommitsReachTheFile) {
    ASSERT_TRUE(UserDefault::openFile(path_));
    set("a", 1);
    set("b", 1);
    store().commit();
    set("a", 2);
    set("c", 3);
    // The file is read here, not the store's memory: "a" already reads 2 in the store while its
    // row still says 1, and "c" has no row yet.
    const std::map<std::string, std::int64_t> committed{{"a", 1}, {"b", 1}};
    EXPECT_EQ(rowsOf(path_), committed) << "writes of an unfinished frame stay in memory";
    store().commit();
    const std::map<std::string, std::int64_t> next{{"a", 2}, {"b", 1}, {"c", 3}};
    EXPECT_EQ(rowsOf(path_), next);
}

TEST_F(StoreTest, AFrameWithoutChangesTouchesNoFile) {
    ASSERT_TRUE(UserDefault::openFile(path_));
    set("savemyhp", 5);
    store().commit();

    // Another connection holds the file's write lock: any transaction the store began would fail
    // and say so on standard error. (The file's bytes cannot show this: SQLite itself writes
    // nothing for a row rewritten with the value it holds.)
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write
    // and leave the store free to commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Four commits with nothing to save: no write at all, the same value set again, an add of 0,
    // and an add of 1 that the bound undoes (5 + 1 = 6, cut back to 5). Comparing the final value
    // with the old one is what keeps them all silent.
    StderrCapture untouched;
    store().commit();
    set("savemyhp", 5);
    store().commit();
    store().addIntegerForKey("savemyhp", 0, kNoClamp);
    store().commit();
    store().addIntegerForKey("savemyhp", 1, Clamp{false, 0, true, 5});
    store().commit();
    EXPECT_EQ(untouched.finish(), "");

    StderrCapture touched;
    set("savemyhp", 6);
    store().commit();
    EXPECT_EQ(lineCount(touched.finish()), 1) << "a real change must meet the lock, or the check above proves nothing";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No key is set again before this commit. The 6 that met the lock must still be pending and go
    // out now, and the capture only keeps the store's message off the test output.
    StderrCapture released;
    store().commit();
    released.finish();
    EXPECT_EQ(rowsOf(path_), (std::map<std::string, std::int64_t>{{"savemyhp", 6}}));
}

// A linear congruential generator with a fixed seed, so each run damages files with the same
// bytes. The unsigned state wraps around at 32 bits by definition, and the top byte is used
// because the low bits of such a generator repeat after short cycles.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The rows are stored in descending key order, then the schema is rewritten to the store's own
// ascending table: SQLite then searches the keys in the wrong order, so an update of an existing
// key would add a second row for it.
void makeKeysOutOfOrder(const std::string& path) {
    ASSERT_EQ(runSql(path, "CREATE TABLE store(key TEXT PRIMARY KEY DESC, value INTEGER NOT NULL) WITHOUT ROWID;"
                           "INSERT INTO store VALUES('a', 1), ('b', 2), ('c', 3), ('d', 4);"
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_schema SET sql = 'CREATE TABLE store(key TEXT PRIMARY KEY, value INTEGER "
                           "NOT NULL) WITHOUT ROWID' WHERE name = 'store';"),
              "");
}

// Byte 18 of the header is the file format's write version: SQLite reads a file with one it does
// not know, but refuses every write to it.
void makeUnknownWriteVersion(const std::string& path) {
    // Switching to WAL sets the read and write versions in the header to 2. Only the write version
    // is changed below, so SQLite can still read the file.
    ASSERT_EQ(runSql(path, std::string("PRAGMA journal_mode=WAL;") + kStoreTable +
                               "INSERT INTO store VALUES('savemygold', 5);"),
              "");
    std::string bytes = readBytes(path);
    // Proves that the header is as expected before it is altered. Without WAL the byte would be 1,
    // and the case would not test what it says.
    ASSERT_EQ(bytes[18], 2);
    bytes[18] = 3;
    writeBytes(path, bytes);
}

// Bytes 56 to 59 of the header are the text encoding: SQLite takes one it does not know as UTF-8
// when it first reads the file, but refuses it when it reads the schema again after a rollback.
// The file keeps a rollback journal, whose header the switch to WAL would rewrite.
void makeUnknownTextEncoding(const std::string& path) {
    ASSERT_EQ(runSql(path, std::string(kStoreTable) +
                               "INSERT INTO store VALUES('savemygold', 5);"),
              "");
    std::string bytes = readBytes(path);
    // The field is a big-endian number, and 1 stands for UTF-8. Setting its last two bytes to 1
    // and 0 makes it 1 * 256 + 0 = 256, while SQLite defines only 1, 2 and 3.
    ASSERT_EQ(bytes.substr(56, 4), std::string("\0\0\0\1", 4));
    bytes[58] = 1;
    bytes[59] = 0;
    writeBytes(path, bytes);
}

void truncateTo(const std::string& path, off_t size) { ASSERT_EQ(::truncate(path.c_str(), size), 0); }

// Picks the database out of the moved files by skipping the names of its companions: of "x" and
// "x-wal" it returns "x". With no main file among the names the result is empty, which the caller
// must check.
std::string brokenMainFile(const std::vector<std::string>& names) {
    std::string main;
    for (const std::string& name : names) {
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) main = name;
    }
    return main;
}

TEST_F(StoreTest, UnusableFilesAreMovedAsideWithTheirBytesAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"garbage bytes with a stale -wal beside them",
         [](const std::string& path) {
             writeBytes(path, garbage(3000));
             writeBytes(path + "-wal", "an old journal that must not be replayed");
         }},
        {"a short text file", [](const std::string& path) { writeBytes(path, "not a database at all\n"); }},
        {"a database cut inside its first page",
         [](const std::string& path) {
             makeStoreFile(path, 3);
             truncateTo(path, 100);
         }},
        {"a database cut in half, with a -wal that must not be checkpointed into it",
         [](const std::string& path) {
             makeStoreFile(path, 400);
             truncateTo(path, static_cast<off_t>(readBytes(path).size() / 2));
             writeBytes(path + "-wal", garbage(5000));
         }},
        {"an empty file with a -wal beside it",
         [](const std::string& path) {
             writeBytes(path, "");
             writeBytes(path + "-wal", garbage(5000));
         }},
        {"a store table with another column",
         [](const std::string& path) {
             ASSERT_EQ(runSql(path, "CREATE TABLE store(key TEXT PRIMARY KEY, value INTEGER NOT NULL, note TEXT);"
                                    "INSERT INTO store VALUES('savemygold', 5, 'x');"),
                       "");
         }},
        {"another program's table",
         [](const std::string& path) { ASSERT_EQ(runSql(path, "CREATE TABLE scores(name TEXT, points INTEGER);"), ""); }},
        {"a text value",
         [](const std::string& path) {
             ASSERT_EQ(runSql(path, std::string(kStoreTable) + "INSERT INTO store VALUES('savemygold', 'lots');"), "");
         }},
        {"a value beyond 32 bits",
         [](const std::string& path) {
             ASSERT_EQ(runSql(path, std::string(kStoreTable) + "INSERT INTO store VALUES('savemygold', 4294967296);"),
                       "");
         }},
        {"a value that is not whole",
         [](const std::string& path) {
             ASSERT_EQ(runSql(path, std::string(kStoreTable) + "INSERT INTO store VALUES('savemygold', 2.5);"), "");
         }},
        {"a key that is not text",
         [](const std::string& path) {
             ASSERT_EQ(runSql(path, std::string(kStoreTable) + "INSERT INTO store VALUES(x'00ff', 1);"), "");
         }},
        {"keys stored out of order, which quick_check does not see", makeKeysOutOfOrder},
        {"a write version in its header that SQLite cannot write", makeUnknownWriteVersion},
        {"a text encoding in its header that SQLite reads once, but not after a write", makeUnknownTextEncoding},
        {"a single byte", [](const std::string& path) { writeBytes(path, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so the search for moved files cannot find those of an earlier
        // one.
        const TempDir dir;
        const std::string path = dir.file("save.db");
        c.make(path);
        // Taken before the open, because afterwards this path holds the fresh store and the old
        // bytes exist only under the new name.
        const std::string bytes = readBytes(path);
        const bool hadWal = exists(path + "-wal");
        const std::string walBytes = readBytes(path + "-wal");

        StderrCapture capture;
        const bool opened = UserDefault::openFile(path);
        const std::string errors = capture.finish();

        // False here does not mean the store is unusable: it tells the host that the old save was
        // not loaded, while the checks below find a working file at the same path.
        EXPECT_FALSE(opened);
        EXPECT_EQ(lineCount(errors), 1) << errors;
        const std::vector<std::string> aside = filesStartingWith(dir.root().string(), "save.db.broken-");
        const std::string moved = brokenMainFile(aside);
        ASSERT_FALSE(moved.empty()) << errors;
        EXPECT_EQ(readBytes(dir.file(moved)), bytes) << "the unusable file keeps every byte";
        EXPECT_NE(errors.find(moved), std::string::npos) << "the line says where the file went: " << errors;
        // The journal must move along under the matching name. Left behind, it would sit beside
        // the fresh database as if it belonged to it.
        if (hadWal) {
            EXPECT_EQ(readBytes(dir.file(moved + "-wal")), walBytes);
        }

        EXPECT_TRUE(store().isFileBacked()) << "a fresh file starts at the original path";
        EXPECT_EQ(store().path(), path);
        EXPECT_TRUE(store().snapshot().empty());
        set("savemygold", 42);
        // Closing and reopening shows that the replacement is a real save on disk and not just
        // values in memory.
        UserDefault::close();
        ASSERT_TRUE(UserDefault::openFile(path));
        EXPECT_EQ(get("savemygold"), 42);
        UserDefault::close();
    }
}

// Builds the local time in the form the store puts into its names, such as 20300102-030405. The
// two must agree, or the names occupied by the test would not stand in the store's way.
std::string timeStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// A name is taken when the file or any of its companions is there: the set-aside file and its
// journal go to the first name free of all of them, and what was there keeps its bytes.
TEST_F(StoreTest, MovingAsideNeverReplacesAFileAlreadyThere) {
    for (const char* occupiedBy : {"", "-wal", "-shm", "-journal"}) {
        SCOPED_TRACE(std::string("names taken by ") + (*occupiedBy == '\0' ? "the file" : occupiedBy));
        const TempDir dir;
        const std::string path = dir.file("save.db");
        // Occupy the names of this second and the next two, so the counter has to step in.
        const std::time_t now = std::time(nullptr);
        std::vector<std::string> occupied;
        for (std::time_t second = now; second <= now + 2; ++second) {
            occupied.push_back(path + ".broken-" + timeStamp(second) + occupiedBy);
            writeBytes(occupied.back(), "an earlier broken save");
        }
        writeBytes(path, "the newest broken save");
        writeBytes(path + "-wal", "its journal");

        StderrCapture capture;
        EXPECT_FALSE(UserDefault::openFile(path));
        const std::string errors = capture.finish();

        for (const std::string& name : occupied) EXPECT_EQ(readBytes(name), "an earlier broken save");
        const std::vector<std::string> aside = filesStartingWith(dir.root().string(), "save.db.broken-");
        ASSERT_EQ(aside.size(), occupied.size() + 2) << errors;
        std::vector<std::string> news;
        for (const std::string& name : aside) {
            if (std::find(occupied.begin(), occupied.end(), dir.file(name)) == occupied.end()) news.push_back(name);
        }
        const std::string moved = brokenMainFile(news);
        EXPECT_TRUE(moved.ends_with("-2")) << "the file goes to the first free name with a counter: " << moved;
        EXPECT_EQ(readBytes(dir.file(moved)), "the newest broken save");
        EXPECT_EQ(readBytes(dir.file(moved + "-wal")), "its journal") << errors;
        UserDefault::close();
    }
}

// A disk that will not let the save be read at all says nothing against the save: it is neither
// set aside nor played half read, and the fresh game played meanwhile never writes over it, not
// even once the disk reads again.
TEST_F(StoreTest, ASaveTheDiskWillNotLetBeReadIsLeftAsItIsAndNeverWrittenOver) {
    makeStoreFile(path_, 3);
    const std::string key = "key number 1 with room to fill pages";
    const auto before = folderContents(dir_.root().string());

    StderrCapture capture;
    failSaveReads(true);
    const bool opened = UserDefault::openFile(path_);
    failSaveReads(false);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(store().isFileBacked());
    EXPECT_EQ(get(key), 0) << "nothing half read is played";
    set(key, 99);
    store().commit();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // past a second: no try again
    store().commit();
    const std::string errors = capture.finish();
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_EQ(folderContents(dir_.root().string()), before) << errors;

    UserDefault::close();
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(get(key), 1);
}

// An empty file holds nothing to lose, so it opens without a message and is not moved. It is the
// lack of a journal beside it that sets it apart from the empty file among the unusable ones.
TEST_F(StoreTest, AZeroLengthFileIsAnEmptyStore) {
    writeBytes(path_, "");
    StderrCapture capture;
    EXPECT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(capture.finish(), "");
    EXPECT_TRUE(filesStartingWith(dir_.root().string(), "save.db.broken-").empty());
    set("savemygold", 9);
    UserDefault::close();
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(get("savemygold"), 9);
}

TEST_F(StoreTest, AnUnwritableLocationRunsInMemory) {
    writeBytes(dir_.file("plainfile"), "x");
    // The first path lies in a folder that does not exist, the second treats a regular file as a
    // folder. Neither can be created, so there is no place for a fresh file either and the store
    // reports an empty path.
    for (const std::string& path : {dir_.file("missing/save.db"), dir_.file("plainfile/save.db")}) {
        SCOPED_TRACE(path);
        StderrCapture capture;
        EXPECT_FALSE(UserDefault::openFile(path));
        set("savemygold", 3);
        store().commit();
        const std::string errors = capture.finish();
        EXPECT_EQ(lineCount(errors), 1) << "one line at open, none at the commits: " << errors;
        EXPECT_FALSE(store().isFileBacked());
        EXPECT_EQ(store().path(), "");
        EXPECT_EQ(get("savemygold"), 3);
        EXPECT_FALSE(exists(path));
    }
    EXPECT_EQ(readBytes(dir_.file("plainfile")), "x");
}

// A full disk, made with a file size limit: commits fail without a crash, the values stay in
// memory, the failure is told once, and the first commit after space returns saves everything.
TEST_F(StoreDeathTest, FailedCommitsKeepTheValuesAndTryAgain) {
    constexpr int kKeys = 2000;
    // The scenario runs in the child that EXPECT_EXIT starts. Failed checks there would not reach
    // the parent as test failures, so they are gathered in a string and turned into the exit
    // status at the end.
    const auto scenario = [&] {
        std::string failures;
        std::signal(SIGXFSZ, SIG_IGN);  // let writes past the limit fail with EFBIG instead
        CHILD_REQUIRE(failures, UserDefault::openFile(path_));
        set("savemygold", 1);
        store().commit();

        rlimit normal{};
        ::getrlimit(RLIMIT_FSIZE, &normal);
        struct stat wal {};
        ::stat((path_ + "-wal").c_str(), &wal);
        rlimit full = normal;
        // The limit is the journal's present size, so the journal cannot grow by a byte. Only the
        // soft limit is lowered: the hard one stays as it was, which lets the process raise the
        // soft one again later.
        full.rlim_cur = static_cast<rlim_t>(wal.st_size);
        ::setrlimit(RLIMIT_FSIZE, &full);

        StderrCapture capture;
        for (int i = 0; i < kKeys; ++i) set("a key long enough to need new pages " + std::to_string(i), i);
        store().commit();
        set("savemygold", 2);
        store().commit();
        const std::string whileFull = capture.finish();
        // Two commits fail but one line is expected, since a disk that stays full is a single
        // lasting failure.
        CHILD_REQUIRE(failures, lineCount(whileFull) == 1);
        CHILD_REQUIRE(failures, get("savemygold") == 2);
        // Only the row committed before the limit is in the file: the failed commit must not leave
        // part of the 2000 keys behind.
        CHILD_REQUIRE(failures, rowsOf(path_).size() == 1);

        ::setrlimit(RLIMIT_FSIZE, &normal);
        StderrCapture recovered;
        // Nothing is set before this commit, so it succeeds only in saving what the failed ones
        // kept: 2000 long keys and savemygold, 2001 in all.
        store().commit();
        const std::string afterwards = recovered.finish();
        CHILD_REQUIRE(failures, lineCount(afterwards) == 1);  // "works again"
        UserDefault::close();
        CHILD_REQUIRE(failures, UserDefault::openFile(path_));
        CHILD_REQUIRE(failures, store().snapshot().size() == kKeys + 1);
        CHILD_REQUIRE(failures, get("savemygold") == 2);
        CHILD_REQUIRE(failures, get("a key long enough to need new pages 1999") == 1999);
        exitWith(failures.empty() ? "" : failures + whileFull + afterwards);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "");
}

// A COMMIT that fails with its transaction still open (SQLite keeps it open on a busy journal):
// the store rolls it back, so its own second try, and the next frame's commit, start a transaction
// of their own and save.
TEST_F(StoreTest, ACommitThatFailsWithItsTransactionOpenIsRolledBackAndTheNextOneSaves) {
    ASSERT_TRUE(UserDefault::openFile(path_));
    set("savemygold", 1);
    store().commit();

    StderrCapture capture;
    failJournalWrites(1);
    set("savemygold", 2);
    store().commit();
    ASSERT_EQ(journalWritesStillToFail(), 0) << "the journal was never written";
    EXPECT_EQ(rowsOf(path_).at("savemygold"), 2) << "the second try saves";

    failJournalWrites(2);  // both tries of this commit
    set("savemygold", 3);
    store().commit();
    ASSERT_EQ(journalWritesStillToFail(), 0);
    EXPECT_EQ(rowsOf(path_).at("savemygold"), 2);
    set("savemygold", 4);
    store().commit();
    const std::string reports = capture.finish();
    EXPECT_EQ(rowsOf(path_).at("savemygold"), 4) << reports;
    EXPECT_NE(reports.find("works again"), std::string::npos) << reports;
    UserDefault::close();
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(get("savemygold"), 4);
}

TEST_F(StoreTest, ARemovedFileIsWrittenAgainInFull) {
    ASSERT_TRUE(UserDefault::openFile(path_));
    set("savemygold", 1);
    store().commit();
    // On POSIX systems an unlinked file lives on for those who have it open. The store could go on
    // writing without an error into a file that no longer has a name, so it has to notice that the
    // path is gone.
    for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((path_ + suffix).c_str());

    set("savemyhp", 2);
    StderrCapture capture;
    store().commit();
    const std::string errors = capture.finish();
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_TRUE(store().isFileBacked());
    // Only savemyhp changed since the last commit, yet both keys are expected: a new file needs
    // all the values from memory, not just the latest changes.
    const std::map<std::string, std::int64_t> everything{{"savemygold", 1}, {"savemyhp", 2}};
    EXPECT_EQ(rowsOf(path_), everything);
    UserDefault::close();
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(store().snapshot(), (Values{{"savemygold", 1}, {"savemyhp", 2}}));
}

// A save of 2 GiB and more (here sparse: a real one past its last page) is still the save, also
// where a long is 32 bits: its size is never misread as unknown and the file never moved aside.
TEST_F(StoreTest, ASaveOfTwoGigabytesAndMoreIsStillTheSave) {
    ASSERT_TRUE(UserDefault::openFile(path_));
    set("savemygold", 7);
    UserDefault::close();
    // 2^31 + 4096 is 2147487744, just past 2147483647, the largest signed 32-bit number. Growing
    // the file leaves a hole, so it takes up hardly any disk space.
    const std::uintmax_t big = (std::uintmax_t{1} << 31) + 4096;
    std::filesystem::resize_file(path_, big);
    ASSERT_EQ(std::filesystem::file_size(path_), big);

    StderrCapture capture;
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(get("savemygold"), 7);
    set("savemyhp", 3);
    store().commit();
    UserDefault::close();
    // The capture spans the open, the commit and the close, so a complaint about the size at any
    // of these steps fails the test.
    EXPECT_EQ(capture.finish(), "");
    EXPECT_TRUE(filesStartingWith(dir_.root().string(), "save.db.broken-").empty());
    EXPECT_EQ(rowsOf(path_), (std::map<std::string, std::int64_t>{{"savemygold", 7}, {"savemyhp", 3}}));
}

// The same file, damaged in place between two frames: the next commit notices, and every value
// is written again (a file cut to nothing is an empty store; anything else is moved aside).
TEST_F(StoreTest, AFileCutShortOrOverwrittenWhileInUseIsWrittenAgainInFull) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        // Whether a copy must be left behind: a file cut to nothing has no bytes worth keeping, an
        // overwritten one does.
        bool movedAside;
    };
    const Case cases[] = {
        {"cut to nothing", [](const std::string& path) { truncateTo(path, 0); }, false},
        {"overwritten in place",
         [](const std::string& path) {
             const std::string bytes = garbage(4096);
             // "r+b" writes into the existing file without cutting it first, so the store's open
             // handle sees the damage. Deleting and creating the file anew would test a removed
             // file instead.
             std::FILE* file = std::fopen(path.c_str(), "r+b");
             ASSERT_NE(file, nullptr);
             std::fwrite(bytes.data(), 1, bytes.size(), file);
             std::fclose(file);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const std::string path = dir.file("save.db");
        // A store reopened, so that its file's first page is no longer in the journal: closing
        // would not write it back.
        ASSERT_TRUE(UserDefault::openFile(path));
        set("savemygold", 1);
        UserDefault::close();
        ASSERT_TRUE(UserDefault::openFile(path));
        set("savemyhp", 2);
        store().commit();
        c.damage(path);

        set("bonustime", 3);
        StderrCapture capture;
        store().commit();
        const std::string errors = capture.finish();
        // The damage is found by the commit itself, not at the next open, while memory still holds
        // every value to write back.
        EXPECT_NE(errors.find("cut short or overwritten"), std::string::npos) << errors;
        EXPECT_TRUE(store().isFileBacked());
        UserDefault::close();
        EXPECT_EQ(filesStartingWith(dir.root().string(), "save.db.broken-").empty(), !c.movedAside);

        StderrCapture reopening;
        EXPECT_TRUE(UserDefault::openFile(path)) << reopening.finish();
        // The three values come from different moments: savemygold was loaded when the file was
        // reopened, savemyhp was committed before the damage, and bonustime was still pending. A
        // rewrite of the pending change alone would lose the first two.
        EXPECT_EQ(store().snapshot(), (Values{{"savemygold", 1}, {"savemyhp", 2}, {"bonustime", 3}}));
        UserDefault::close();
    }
}

}  // namespace
