// The host calls the game back on a thread of its own, and that callback adds to the same keys as
// the main thread's frames. Build with -DIRONVALE_SANITIZE=thread to run this under TSan.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;

constexpr int kAdds = 100000;
constexpr UserDefault::Clamp kGold{true, 0, true, 999999999};

TEST(StoreThreadsTest, AddsFromTwoThreadsNeverLoseAnIncrement) {
    const store_test::TempDir dir;
    const std::string path = dir.file("save.db");
    ASSERT_TRUE(UserDefault::openFile(path));

    std::atomic<bool> start{false};
    // Each thread adds to the shared key, sets a key of its own, reads, and now and then commits,
    // as the frame loop and the background commit do.
    const auto play = [&start](const std::string& ownKey, int commitEvery) {
        UserDefault& store = *UserDefault::getInstance();
        while (!start.load()) std::this_thread::yield();
        for (int i = 1; i <= kAdds; ++i) {
            store.addIntegerForKey("savemygold", 1, kGold);
            store.setIntegerForKey(ownKey, i);
            if (store.getIntegerForKey(ownKey) != i) ADD_FAILURE() << ownKey << " lost its own write";
            if (i % commitEvery == 0) store.commit();
        }
    };
    std::thread callback(play, "callback", 7000);
    std::thread snapshots([&start] {
        while (!start.load()) std::this_thread::yield();
        for (int i = 0; i < 200; ++i) (void)UserDefault::getInstance()->snapshot();
    });
    start = true;
    play("main", 1000);
    callback.join();
    snapshots.join();

    UserDefault& store = *UserDefault::getInstance();
    EXPECT_EQ(store.getIntegerForKey("savemygold"), 2 * kAdds);
    UserDefault::close();
    ASSERT_TRUE(UserDefault::openFile(path));
    EXPECT_EQ(store.getIntegerForKey("savemygold"), 2 * kAdds);
    EXPECT_EQ(store.getIntegerForKey("main"), kAdds);
    EXPECT_EQ(store.getIntegerForKey("callback"), kAdds);
    UserDefault::close();
}

}  // namespace
