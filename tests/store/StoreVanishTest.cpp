// A save taken away while the game runs: deleted between frames that write nothing, or set aside
// by two games starting on one damaged save at the same moment.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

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

}  // namespace
