// The host calls the game back on a thread of its own, and that callback adds to the same keys as
// the main thread's frames; StoreKeys are read without the lock from any thread. Build with
// -DIRONVALE_SANITIZE=thread to run this under TSan.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/StoreKey.h"
#include "engine/UserDefault.h"

namespace {

using engine::StoreKey;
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

// One thread writes, as text and as a StoreKey, and then tells how far it got; threads reading the
// StoreKey never see less than they were told, nor a value going back.
TEST(StoreThreadsTest, KeysReadWithoutTheLockSeeEveryWriteAtOnceAndInOrder) {
    UserDefault::openInMemory();
    const StoreKey counter("counter read without the lock");
    std::atomic<std::int32_t> told{0};
    constexpr std::int32_t kWrites = 50000;

    // One reader reads the key alone, the other in a row with a key no write touches.
    const auto read = [&](bool inARow) {
        const UserDefault& store = *UserDefault::getInstance();
        const StoreKey row[] = {StoreKey("untouched"), counter};
        std::int32_t values[2] = {};
        std::int32_t last = 0;
        while (last < kWrites) {
            const std::int32_t atLeast = told.load();
            if (inARow) store.getIntegersForKeys(row, values);
            const std::int32_t seen = inARow ? values[1] : store.getIntegerForKey(counter);
            if (seen < atLeast || seen < last) {
                ADD_FAILURE() << "read " << seen << " after " << last << ", with " << atLeast << " written";
                return;
            }
            last = seen;
        }
    };
    std::vector<std::thread> readers;
    for (const bool inARow : {false, true}) readers.emplace_back(read, inARow);
    UserDefault& store = *UserDefault::getInstance();
    for (std::int32_t i = 1; i <= kWrites; ++i) {
        if (i % 2 == 0) store.setIntegerForKey(counter.name(), i);
        else store.addIntegerForKey(counter, 1, {});
        told.store(i);
    }
    for (std::thread& reader : readers) reader.join();
    UserDefault::close();
}

// Reads racing with the store being opened and closed see one store's value or the other's.
TEST(StoreThreadsTest, KeysReadWhileTheStoreIsReplacedSeeOneStoreOrTheOther) {
    const store_test::TempDir dir;
    const std::string path = dir.file("save.db");
    const StoreKey saved("saved in the file");
    ASSERT_TRUE(UserDefault::openFile(path));
    UserDefault::getInstance()->setIntegerForKey(saved, 7);
    UserDefault::close();

    std::atomic<bool> done{false};
    const auto read = [&] {
        while (!done.load()) {
            const std::int32_t seen = UserDefault::getInstance()->getIntegerForKey(saved);
            if (seen != 0 && seen != 7) {
                ADD_FAILURE() << "read " << seen;
                return;
            }
        }
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i) readers.emplace_back(read);
    for (int i = 0; i < 50; ++i) {
        if (!UserDefault::openFile(path)) ADD_FAILURE() << "the save did not open";
        UserDefault::openInMemory();
    }
    done = true;
    for (std::thread& reader : readers) reader.join();
    ASSERT_TRUE(UserDefault::openFile(path));
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(saved), 7);
    UserDefault::close();
}

// A row of keys that got no place is read by a search under the lock, while another thread adds
// so many new keys that the map grows (and rehashes) under that search. Only ThreadSanitizer
// sees a search without the lock: this test is for its build.
TEST(StoreThreadsTest, ARowOfKeysWithoutPlacesIsReadUnderTheLockWhileKeysPourIn) {
    UserDefault::openInMemory();
    std::vector<StoreKey> keys;
    for (int i = 0; i <= StoreKey::kPlaces; ++i) keys.emplace_back("a key taking a place " + std::to_string(i));
    std::vector<StoreKey> row;
    for (int i = 0; i < 8; ++i) row.emplace_back("a key beyond the places " + std::to_string(i));
    ASSERT_EQ(row.front().place(), StoreKey::kNoPlace);
    UserDefault& store = *UserDefault::getInstance();
    for (std::size_t i = 0; i < row.size(); ++i) store.setIntegerForKey(row[i], static_cast<std::int32_t>(i + 1));

    constexpr int kNewKeys = 20000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kNewKeys; ++i) store.setIntegerForKey("a new key " + std::to_string(i), i);
        done = true;
    });
    std::vector<std::int32_t> values(row.size());
    bool rowReadRight = true;
    do {
        store.getIntegersForKeys(row, values);
        for (std::size_t i = 0; i < row.size(); ++i) rowReadRight = rowReadRight && values[i] == static_cast<std::int32_t>(i + 1);
    } while (!done.load());
    writer.join();
    EXPECT_TRUE(rowReadRight);
    EXPECT_EQ(store.getIntegerForKey("a new key 19999"), 19999);
    UserDefault::close();
}

// A thread makes offers and takes them with their reward, each in one step, while the frames
// commit to the file: every state the file ever holds has each offer made either still open or
// paid, never taken and unpaid.
TEST(StoreThreadsTest, WritesMadeInOneStepReachTheFileTogether) {
    using Write = UserDefault::Write;
    const store_test::TempDir dir;
    const std::string path = dir.file("save.db");
    ASSERT_TRUE(UserDefault::openFile(path));
    UserDefault& store = *UserDefault::getInstance();
    constexpr int kOffers = 20000;
    std::atomic<bool> done{false};
    std::thread host([&] {
        const Write offer[] = {{"offer", 1}, {"offers made", 1, true}};
        const Write reward[] = {{"offer", 0}, {"rewards paid", 1, true}, {"reward cool-down", 300, true}};
        for (int i = 0; i < kOffers; ++i) {
            if (!store.compareAndWriteIntegersForKeys("offer", 0, offer)) ADD_FAILURE() << "an open offer at " << i;
            if (!store.compareAndWriteIntegersForKeys("offer", 1, reward)) ADD_FAILURE() << "no offer to take at " << i;
            if (store.compareAndWriteIntegersForKeys("offer", 1, reward)) ADD_FAILURE() << "paid twice at " << i;
        }
        done = true;
    });
    int commits = 0;
    std::string broken;
    while (!done.load() && broken.empty()) {
        store.commit();
        ++commits;
        std::map<std::string, std::int64_t> rows = store_test::rowsOf(path);
        if (rows["offers made"] != rows["rewards paid"] + rows["offer"] ||
            rows["reward cool-down"] != 300 * rows["rewards paid"]) {
            broken = "made " + std::to_string(rows["offers made"]) + ", open " + std::to_string(rows["offer"]) +
                     ", paid " + std::to_string(rows["rewards paid"]) + ", cool-down " +
                     std::to_string(rows["reward cool-down"]);
        }
    }
    host.join();
    EXPECT_EQ(broken, "") << "after " << commits << " commits";
    EXPECT_EQ(store.getIntegerForKey("rewards paid"), kOffers);
    UserDefault::close();
}

}  // namespace
