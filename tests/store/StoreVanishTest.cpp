// A save taken away while the game runs: deleted between frames that write nothing, or set aside
// by two games starting on one damaged save at the same moment.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FreshStoreTest.h"
#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;
using namespace store_test;

UserDefault& store() { return *UserDefault::getInstance(); }

class StoreVanishTest : public FreshStoreTest {};

// The player deletes the save while the game stands still (frames commit, nothing changes): the
// game notices within a second and writes every value again.
TEST_F(StoreVanishTest, ASaveDeletedWhileTheGameIsIdleIsWrittenAgainWithinASecond) {
    ASSERT_TRUE(UserDefault::openFile(path_));
    store().setIntegerForKey("savemygold", 1234);
    store().setIntegerForKey("savemyhp", 7);
    store().commit();
    const auto frameEnd = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        store().commit();
    };
    for (int frame = 0; frame < 10; ++frame) frameEnd();  // the game stands still a while first
    const std::uint64_t reportsBefore = store().lastReport().serial;
    ASSERT_EQ(::unlink(path_.c_str()), 0);  // the -wal and -shm stay, as a file manager leaves them

    const auto deleted = std::chrono::steady_clock::now();
    while (!exists(path_) && std::chrono::steady_clock::now() - deleted < std::chrono::milliseconds(1500)) frameEnd();
    ASSERT_TRUE(exists(path_)) << "not written again within 1.5 s of idle frames";
    const std::map<std::string, std::int64_t> everything{{"savemygold", 1234}, {"savemyhp", 7}};
    EXPECT_EQ(rowsOf(path_), everything);
    EXPECT_EQ(store().lastReport().serial, reportsBefore + 1) << "one line says so";
    EXPECT_TRUE(store().isFileBacked());
}

// The game was killed after its save was deleted and before it could write it again: the journal
// of its last commits is all that is left. The next start sets that journal aside with a word
// instead of deleting it, and starts a fresh store.
TEST_F(StoreVanishTest, AJournalLeftWithoutItsSaveIsSetAsideNotDeleted) {
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        UserDefault::openFile(path_);
        store().setIntegerForKey("savemygold", 1234);
        store().commit();
        ::unlink(path_.c_str());
        ::_exit(0);  // killed: nothing closes the store
    }
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_FALSE(exists(path_));
    const std::string journal = readBytes(path_ + "-wal");
    ASSERT_FALSE(journal.empty());

    EXPECT_FALSE(UserDefault::openFile(path_));
    const std::string report = store().lastReport().text;
    EXPECT_NE(report.find("its -wal journal was still there"), std::string::npos) << report;
    const std::vector<std::string> setAside = filesStartingWith(dir_.root().string(), "save.db.broken-");
    ASSERT_FALSE(setAside.empty());
    EXPECT_EQ(readBytes(dir_.file(setAside.front() + "-wal")), journal) << "the journal, beside the empty file";
    EXPECT_TRUE(store().isFileBacked()) << "a fresh store at the path";
}

// Two games started at the same moment on one damaged save: the save is set aside once, one game
// plays from the fresh file and the other is told it is in use (and plays in memory), and the
// fresh file holds what the one playing from it wrote.
TEST_F(StoreVanishTest, TwoGamesStartingOnADamagedSaveSetItAsideOnce) {
    constexpr int kRounds = 40;
    const std::string damaged = "garbage, not a database: " + std::string(3000, 'x');
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const TempDir dir;
        const std::string path = dir.file("save.db");
        writeBytes(path, damaged);
        int go[2];
        int opened[2];
        int quit[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(opened), 0);
        ASSERT_EQ(::pipe(quit), 0);
        pid_t games[2];
        for (int game = 0; game < 2; ++game) {
            games[game] = ::fork();
            ASSERT_GE(games[game], 0);
            if (games[game] != 0) continue;
            char byte = 0;
            (void)!::read(go[0], &byte, 1);
            UserDefault::openFile(path);
            const bool fileBacked = store().isFileBacked();
            store().setIntegerForKey("game", game + 1);
            store().commit();
            byte = static_cast<char>(fileBacked ? '1' : '0');
            (void)!::write(opened[1], &byte, 1);
            (void)!::read(quit[0], &byte, 1);  // both stay until the files are counted
            UserDefault::close();
            ::_exit(0);
        }
        (void)!::write(go[1], "gg", 2);
        int fileBacked = 0;
        int fileBackedGame = 0;
        for (int game = 0; game < 2; ++game) {
            char byte = 0;
            ASSERT_EQ(::read(opened[0], &byte, 1), 1);
            fileBacked += byte == '1';
        }
        const std::vector<std::string> setAside = filesStartingWith(dir.root().string(), "save.db.broken-");
        std::vector<std::string> mainFiles;
        for (const std::string& name : setAside) {
            if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) mainFiles.push_back(name);
        }
        (void)!::write(quit[1], "qq", 2);
        for (const pid_t game : games) {
            int status = 0;
            ::waitpid(game, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (int* ends : {go, opened, quit}) {
            ::close(ends[0]);
            ::close(ends[1]);
        }
        EXPECT_EQ(fileBacked, 1) << "exactly one game plays from the file";
        ASSERT_EQ(mainFiles.size(), 1u) << "the damaged save is set aside once";
        EXPECT_EQ(readBytes(dir.file(mainFiles.front())), damaged);
        const std::map<std::string, std::int64_t> rows = rowsOf(path);
        fileBackedGame = rows.count("game") != 0 ? static_cast<int>(rows.at("game")) : 0;
        EXPECT_TRUE(fileBackedGame == 1 || fileBackedGame == 2) << "the fresh save holds its game's write";
        if (HasFailure()) return;
    }
}

}  // namespace
