// What the store may do with what it finds at its path: use only a regular file, leave everything
// else alone, keep one program per save, and never lose a save the user may only read.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "FreshStoreTest.h"
#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;
using namespace store_test;

UserDefault& store() { return *UserDefault::getInstance(); }

class StoreAccessTest : public FreshStoreTest {};

// These run in a forked child: a FIFO at the path made the store wait for ever, which the alarm
// turns into a failure; and the child's user id must not leak into the other tests.
using StoreAccessDeathTest = StoreAccessTest;

bool makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);
    return bound;
}

TEST_F(StoreAccessDeathTest, WhatIsNotARegularFileIsLeftAloneAndTheStoreRunsInMemory) {
    struct Case {
        const char* what;
        std::string path;                                   // the path given to the store
        std::function<bool(const std::string&)> make;       // makes the thing at the path
    };
    const std::string folder = dir_.file("Documents");
    const Case cases[] = {
        {"a folder", folder,
         [](const std::string& path) {
             return ::mkdir(path.c_str(), 0755) == 0 && (writeBytes(path + "/letter.txt", "dear"), true);
         }},
        {"a FIFO", dir_.file("fifo"), [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }},
        // The null device, made here rather than used from /dev: a faulty store renames what it
        // cannot open, and must not get the chance to do that to the machine's own device.
        {"a device", dir_.file("device"),
         [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"a socket", dir_.file("socket"), makeSocket},
        {"a folder where the journal would go", dir_.file("journal.db"),
         [](const std::string& path) { return ::mkdir((path + "-wal").c_str(), 0755) == 0; }},
        {"a dangling symbolic link", dir_.file("link.db"),
         [this](const std::string& path) { return ::symlink(dir_.file("nowhere").c_str(), path.c_str()) == 0; }},
    };
    for (const Case& c : cases) {
        if (!c.make(c.path)) {
            std::fprintf(stderr, "note: cannot make %s here (%s); that case is skipped\n", c.what, std::strerror(errno));
        }
    }
    const auto before = folderContents(dir_.root().string());
    const auto folderBefore = folderContents(folder);

    const auto scenario = [&] {
        ::alarm(20);
        std::string failures;
        for (const Case& c : cases) {
            if (!exists(c.path)) continue;
            StderrCapture capture;
            const bool opened = UserDefault::openFile(c.path);
            store().setIntegerForKey("savemygold", 5);
            store().commit();
            const UserDefault::Report report = store().lastReport();
            UserDefault::close();
            const std::string errors = capture.finish();
            std::string caseFailures;
            CHILD_REQUIRE(caseFailures, !opened);
            CHILD_REQUIRE(caseFailures, lineCount(errors) == 1);
            CHILD_REQUIRE(caseFailures, errors.find("left untouched") != std::string::npos);
            CHILD_REQUIRE(caseFailures, report.ongoing && errors.find(report.text) != std::string::npos);
            if (!caseFailures.empty()) failures += std::string(c.what) + ":\n" + caseFailures + errors;
        }
        exitWith(failures);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(folderContents(dir_.root().string()), before) << "nothing renamed, created or written";
    EXPECT_EQ(folderContents(folder), folderBefore);
}

// A second program is a forked child holding the store open between two frames.
TEST_F(StoreAccessTest, ASecondProgramOnTheSameSaveIsTurnedAwayAndTouchesNothing) {
    int ready[2];
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        char go = 0;
        const bool opened = UserDefault::openFile(path_);
        store().setIntegerForKey("savemygold", 100);
        store().commit();
        const bool told = ::write(ready[1], "r", 1) == 1;
        const bool waited = ::read(finish[0], &go, 1) == 1;
        store().setIntegerForKey("savemygold", 101);
        UserDefault::close();
        std::_Exit(opened && told && waited ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);

    StderrCapture capture;
    const bool opened = UserDefault::openFile(path_);
    store().setIntegerForKey("savemygold", 7);
    store().setIntegerForKey("savemyhp", 7);
    store().commit();
    const bool fileBacked = store().isFileBacked();
    UserDefault::close();
    const std::string errors = capture.finish();

    ASSERT_EQ(::write(finish[1], "f", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);

    EXPECT_FALSE(opened);
    EXPECT_FALSE(fileBacked);
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_NE(errors.find("the save is in use by another ironvale"), std::string::npos) << errors;
    EXPECT_EQ(rowsOf(path_), (std::map<std::string, std::int64_t>{{"savemygold", 101}}))
        << "the file holds exactly what the first program wrote";
    EXPECT_TRUE(filesStartingWith(dir_.root().string(), "save.db.broken-").empty());

    StderrCapture later;
    EXPECT_TRUE(UserDefault::openFile(path_)) << "once the first program is gone the save is free: " << later.finish();
}

// Permissions do not bind root, so the scenario drops to the unprivileged user "nobody" in a child.
TEST_F(StoreAccessDeathTest, ASaveThatMayOnlyBeReadIsPlayedFromMemoryAndKeptAsItIs) {
    struct Case {
        const char* what;
        std::string folder;
        mode_t folderMode;
        mode_t fileMode;
        enum class Journal { none, walMode, killedWithoutShm } journal;
        std::int32_t lastValue;  // of "key number 4 ...": 44 only in the killed game's journal
    };
    using Journal = Case::Journal;
    const Case cases[] = {
        {"a save in a folder that may only be read", dir_.file("locked"), 0555, 0644, Journal::none, 4},
        // Its shared-memory index cannot be made beside it, so only an unchanging file can be read.
        {"a save in WAL mode in a folder that may only be read", dir_.file("locked-wal"), 0555, 0644, Journal::walMode, 4},
        // Neither can it here, and the last commits are in the journal alone: they are played.
        {"a killed game's journal without its -shm in a folder that may only be read", dir_.file("locked-journal"), 0555,
         0644, Journal::killedWithoutShm, 44},
        {"a save that may only be read", dir_.file("open"), 0777, 0444, Journal::none, 4},
        {"a save in WAL mode that may only be read", dir_.file("open-wal"), 0777, 0444, Journal::walMode, 4},
    };
    ASSERT_EQ(::chmod(dir_.root().string().c_str(), 0755), 0);
    for (const Case& c : cases) {
        const std::string file = c.folder + "/save.db";
        ASSERT_EQ(::mkdir(c.folder.c_str(), 0755), 0);
        makeStoreFile(file, 5);
        if (c.journal == Journal::walMode) {
            ASSERT_EQ(runSql(file, "PRAGMA journal_mode=WAL;"), "");
        }
        if (c.journal == Journal::killedWithoutShm) {
            leaveJournalOfAKilledWriter(
                file, "UPDATE store SET value = 44 WHERE key = 'key number 4 with room to fill pages';", false);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(c.folder.c_str(), c.folderMode), 0);  // past the umask
    }
    const auto before = [&] {
        std::map<std::string, std::map<std::string, std::string>> all;
        for (const Case& c : cases) all[c.folder] = folderContents(c.folder);
        return all;
    };
    const auto contentsBefore = before();

    const auto scenario = [&] {
        std::string failures;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) exitWith("cannot drop root\n");
        for (const Case& c : cases) {
            StderrCapture capture;
            const bool opened = UserDefault::openFile(c.folder + "/save.db");
            const std::map<std::string, std::int32_t> values = store().snapshot();
            const bool fileBacked = store().isFileBacked();
            const bool ongoing = store().lastReport().ongoing;
            store().setIntegerForKey("key number 1 with room to fill pages", 77);
            store().commit();
            UserDefault::close();
            const std::string errors = capture.finish();
            std::string caseFailures;
            CHILD_REQUIRE(caseFailures, !opened);
            CHILD_REQUIRE(caseFailures, !fileBacked);
            CHILD_REQUIRE(caseFailures, ongoing);
            CHILD_REQUIRE(caseFailures, values.size() == 5 && values.at("key number 4 with room to fill pages") == c.lastValue);
            CHILD_REQUIRE(caseFailures, lineCount(errors) == 1);
            CHILD_REQUIRE(caseFailures, errors.find("progress cannot be saved") != std::string::npos);
            if (!caseFailures.empty()) failures += std::string(c.what) + ":\n" + caseFailures + errors;
        }
        exitWith(failures);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(before(), contentsBefore) << "every save kept byte for byte, nothing moved aside or left beside it";
}

}  // namespace
