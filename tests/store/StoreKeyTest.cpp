// A StoreKey is its name: whatever way a value gets in (as text, as a StoreKey, from a file the
// store opens or takes in again), a StoreKey read (alone or in a row) gives what a read of the
// name as text gives, also when the key's cell already showed an older value.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "FreshStoreTest.h"
#include "StoreTestSupport.h"
#include "engine/StoreKey.h"
#include "engine/UserDefault.h"

namespace {

using engine::StoreKey;
using engine::UserDefault;
using Values = std::map<std::string, std::int32_t>;
using namespace store_test;

constexpr UserDefault::Clamp kAtMost99{false, 0, true, 99};

UserDefault& store() { return *UserDefault::getInstance(); }
std::int32_t get(std::string_view key) { return store().getIntegerForKey(key); }
std::int32_t get(const StoreKey& key) { return store().getIntegerForKey(key); }
void set(std::string_view key, std::int32_t value) { store().setIntegerForKey(key, value); }
void set(const StoreKey& key, std::int32_t value) { store().setIntegerForKey(key, value); }

class StoreKeyTest : public FreshStoreTest {};

// Each way of writing, after the StoreKey was read while the key was absent and again while it
// held a value: both times its cell shows something the write must change.
TEST_F(StoreKeyTest, EveryWriteIsSeenByTheKeyAndByItsName) {
    struct Case {
        const char* what;
        std::function<void(const StoreKey&, std::int32_t)> write;
    };
    const Case cases[] = {
        {"set as text", [](const StoreKey& key, std::int32_t v) { set(key.name(), v); }},
        {"set as a StoreKey", [](const StoreKey& key, std::int32_t v) { set(key, v); }},
        {"add as text",
         [](const StoreKey& key, std::int32_t v) { store().addIntegerForKey(key.name(), v - get(key.name()), {}); }},
        {"add as a StoreKey",
         [](const StoreKey& key, std::int32_t v) { store().addIntegerForKey(key, v - get(key.name()), {}); }},
        {"compare-and-set",
         [](const StoreKey& key, std::int32_t v) {
             EXPECT_TRUE(store().compareAndSetIntegerForKey(key.name(), get(key.name()), v));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoreKey key("written key " + std::to_string(++n));
        EXPECT_EQ(get(key), 0);
        c.write(key, 41);
        EXPECT_EQ(get(key), 41);
        EXPECT_EQ(get(key.name()), 41);
        c.write(key, -7);
        EXPECT_EQ(get(key), -7);
        EXPECT_EQ(get(StoreKey(key.name())), -7) << "another StoreKey of the same name";
    }
}

TEST_F(StoreKeyTest, AKeyAddsAndClampsAsItsNameDoesAndReadingItWritesNothing) {
    const StoreKey stamina("savemyhp");
    EXPECT_EQ(get(stamina), 0);
    EXPECT_TRUE(store().snapshot().empty()) << "reading a key must not create it";
    EXPECT_EQ(store().addIntegerForKey(stamina, 150, kAtMost99), 99);
    EXPECT_EQ(store().addIntegerForKey("savemyhp", -100, kAtMost99), -1);
    EXPECT_EQ(get(stamina), -1);
    set(stamina, 0);
    EXPECT_EQ(store().snapshot(), (Values{{"savemyhp", 0}})) << "a key written 0 is a written key";
}

// The key was in the store before the first StoreKey of its name was made.
TEST_F(StoreKeyTest, AKeyMadeAfterItsNameWasWrittenReadsIt) {
    const std::string name = "written before any StoreKey " + std::to_string(::getpid());
    set(name, 12);
    const StoreKey late(name);
    EXPECT_EQ(get(late), 12);
    set(name, 13);
    EXPECT_EQ(get(late), 13);
}

// Opening another store replaces every value: no cell may keep showing the old store's.
TEST_F(StoreKeyTest, OpeningAnotherStoreIsSeenAtOnce) {
    const StoreKey gold("savemygold");
    const StoreKey onlyInFile("only in the file");
    const StoreKey onlyInMemory("only in memory");
    ASSERT_TRUE(UserDefault::openFile(path_));
    set(gold, 500);
    set(onlyInFile, 3);
    UserDefault::close();

    set(gold, 1);
    set(onlyInMemory, 2);
    EXPECT_EQ(get(gold), 1);
    EXPECT_EQ(get(onlyInFile), 0);
    EXPECT_EQ(get(onlyInMemory), 2);

    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_EQ(get(gold), 500);
    EXPECT_EQ(get(onlyInFile), 3);
    EXPECT_EQ(get(onlyInMemory), 0);

    UserDefault::openInMemory();
    EXPECT_EQ(get(gold), 0);
    EXPECT_EQ(get(onlyInFile), 0);
}

// A screen keeps a row of keys it read while the values' state stays: every way a value changes
// must move it, and nothing else may (else the row would be read again for nothing).
TEST_F(StoreKeyTest, TheValuesStateMovesWithEveryChangeAndOnlyThen) {
    const StoreKey gold("savemygold");
    std::uint64_t seen = store().valuesState();
    const auto moved = [&seen] {
        const std::uint64_t now = store().valuesState();
        const bool changed = now != seen;
        seen = now;
        return changed;
    };
    ASSERT_TRUE(UserDefault::openFile(path_));
    EXPECT_TRUE(moved()) << "opening a file";
    set(gold, 5);
    EXPECT_TRUE(moved()) << "a key coming in";
    set(gold, 6);
    EXPECT_TRUE(moved()) << "a set of a StoreKey";
    set("savemygold", 7);
    EXPECT_TRUE(moved()) << "a set by name";
    store().addIntegerForKey(gold, 1, {});
    EXPECT_TRUE(moved()) << "an add";
    EXPECT_TRUE(store().compareAndSetIntegerForKey("savemygold", 8, 9));
    EXPECT_TRUE(moved()) << "a compare-and-set";

    EXPECT_EQ(get(gold), 9);
    EXPECT_EQ(get("savemygold"), 9);
    EXPECT_EQ(get(StoreKey("never written")), 0);
    EXPECT_FALSE(store().compareAndSetIntegerForKey("savemygold", 1, 2));
    store().commit();
    EXPECT_FALSE(moved()) << "reads, a refused compare-and-set and a commit change nothing";

    UserDefault::close();
    EXPECT_TRUE(moved()) << "closing the file";
    const std::uint64_t inMemory = seen;
    UserDefault::openInMemory();
    EXPECT_TRUE(moved()) << "a fresh store in memory";
    EXPECT_NE(store().valuesState(), inMemory);
}

// The file was replaced under the store by another program's: at the next commit the store takes
// in the keys the new file has and it lacks, and the StoreKeys read them.
TEST_F(StoreKeyTest, KeysTakenInFromAReplacedFileAreSeen) {
    const StoreKey fromOutside("written by another program");
    ASSERT_TRUE(UserDefault::openFile(path_));
    set("savemygold", 1);
    store().commit();
    EXPECT_EQ(get(fromOutside), 0);

    for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((path_ + suffix).c_str());
    ASSERT_EQ(runSql(path_, std::string(kStoreTable) + "INSERT INTO store VALUES('" + fromOutside.name() + "', 9);"),
              "");
    set("savemyhp", 2);
    StderrCapture capture;
    store().commit();
    (void)capture.finish();
    EXPECT_EQ(get(fromOutside.name()), 9);
    EXPECT_EQ(get(fromOutside), 9);
}

// A row of keys in every state a key can be in reads as the keys read one by one, before and
// after each is written as text.
TEST_F(StoreKeyTest, ARowOfKeysReadsAsEachKeyReadAlone) {
    set("row: written before its StoreKey", 4);
    std::vector<StoreKey> row;
    row.emplace_back("row: written before its StoreKey");
    row.emplace_back("row: read before");
    row.emplace_back("row: never written");
    for (int i = 0; i < StoreKey::kPlaces; ++i) row.emplace_back("row: filling the places " + std::to_string(i));
    row.emplace_back("row: without a place");
    ASSERT_EQ(row.back().place(), StoreKey::kNoPlace);
    set("row: read before", 5);
    EXPECT_EQ(get(row[1]), 5);
    EXPECT_EQ(get(row[2]), 0);

    std::vector<std::int32_t> values(row.size(), -1);
    const auto expectEachAlone = [&] {
        store().getIntegersForKeys(row, values);
        for (std::size_t i = 0; i < row.size(); ++i) ASSERT_EQ(values[i], get(row[i].name())) << row[i].name();
    };
    expectEachAlone();
    EXPECT_EQ(values[0], 4);
    for (std::size_t i = 0; i < row.size(); ++i) set(row[i].name(), static_cast<std::int32_t>(i) + 100);
    expectEachAlone();
    EXPECT_EQ(values.back(), static_cast<std::int32_t>(row.size()) + 99);
}

// Places run out after StoreKey::kPlaces names; the keys made after that still read and write.
TEST_F(StoreKeyTest, KeysBeyondThePlacesStillWork) {
    std::vector<StoreKey> keys;
    for (int i = 0; i < StoreKey::kPlaces + 10; ++i) keys.emplace_back("many keys " + std::to_string(i));
    EXPECT_EQ(keys.back().place(), StoreKey::kNoPlace);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(get(keys[i]), 0);
    for (std::size_t i = 0; i < keys.size(); ++i) set(keys[i], static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(get(keys[i]), static_cast<std::int32_t>(i)) << keys[i].name();
        set(keys[i].name(), -1);
        ASSERT_EQ(get(keys[i]), -1) << keys[i].name();
    }
}

}  // namespace
