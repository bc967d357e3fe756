// Every page of a save carries a checksum, checked as it is read: a flipped bit that SQLite's own
// integrity check would let pass (a value changed, a key renamed) is damage, set aside with a
// word, never played. A save from before checksums is taken as it is and gains them, and any
// plain SQLite still reads the file.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FreshStoreTest.h"
#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;
using namespace store_test;

UserDefault& store() { return *UserDefault::getInstance(); }

class StoreChecksumTest : public FreshStoreTest {};

constexpr int kReservedBytesAt = 20;  // in the database header

// A save as an earlier store wrote it (no reserved bytes), with the values the flips aim at.
void makeSaveFromBefore(const std::string& path) {
    ASSERT_EQ(runSql(path, std::string("PRAGMA journal_mode=DELETE;") + kStoreTable +
                               "INSERT INTO store VALUES('markethammer', 2);"
                               "INSERT INTO store VALUES('weapondata[0]', 10);"
                               "INSERT INTO store VALUES('savemygold', 123456);"),
              "");
    ASSERT_EQ(readBytes(path)[kReservedBytesAt], 0);
}

TEST_F(StoreChecksumTest, ASaveFromBeforeIsTakenAsItIsAndGainsChecksumsThatPlainSqliteReadsPast) {
    makeSaveFromBefore(path_);
    const std::map<std::string, std::int64_t> rows = rowsOf(path_);
    EXPECT_TRUE(UserDefault::openFile(path_)) << store().lastReport().text;
    EXPECT_EQ(store().getIntegerForKey("markethammer"), 2);
    store().setIntegerForKey("savemyhp", 7);
    UserDefault::close();
    EXPECT_EQ(readBytes(path_)[kReservedBytesAt], 8) << "room for a checksum on every page";
    std::map<std::string, std::int64_t> expected = rows;
    expected["savemyhp"] = 7;
    EXPECT_EQ(rowsOf(path_), expected) << "read by SQLite without the store's checksums";

    const std::string fresh = dir_.file("fresh.db");
    ASSERT_TRUE(UserDefault::openFile(fresh));
    store().setIntegerForKey("savemygold", 1);
    UserDefault::close();
    EXPECT_EQ(readBytes(fresh)[kReservedBytesAt], 8) << "a new save carries checksums from its first page";
}

TEST_F(StoreChecksumTest, AFlippedBitIsDamageThatIsSetAsideAndNeverPlayed) {
    const std::string pristine = dir_.file("pristine.db");
    makeSaveFromBefore(pristine);
    ASSERT_TRUE(UserDefault::openFile(pristine));  // gains its checksums
    UserDefault::close();
    const std::string bytes = readBytes(pristine);
    const auto at = [&](const std::string& text) {
        const std::size_t found = bytes.find(text);
        EXPECT_NE(found, std::string::npos) << text;
        return found == std::string::npos ? 0 : found;
    };
    struct Case {
        const char* what;
        std::size_t offset;
        unsigned char flips;  // the bits flipped in the byte at offset
    };
    const Case cases[] = {
        // A value in a record: markethammer 2 becomes -126, and every check of SQLite's passes.
        {"a value's top bit", at("markethammer") + std::string("markethammer").size(), 0x80},
        // A key renamed: the level-10 weapon would vanish from the row.
        {"a bit of a key", at("weapondata[0]") + 8, 0x01},
        {"three bits of a value", at("savemygold") + std::string("savemygold").size() + 1, 0x19},
        {"a bit of the schema's text", at("CREATE TABLE") + 2, 0x04},
        {"a bit of the header's unused room", 80, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const std::string path = dir.file("save.db");
        std::string flipped = bytes;
        flipped[c.offset] = static_cast<char>(static_cast<unsigned char>(flipped[c.offset]) ^ c.flips);
        writeBytes(path, flipped);

        EXPECT_FALSE(UserDefault::openFile(path));
        const std::string report = store().lastReport().text;
        EXPECT_NE(report.find("checksum does not match"), std::string::npos) << report;
        EXPECT_EQ(store().getIntegerForKey("markethammer"), 0) << "nothing of the damaged file is played";
        EXPECT_EQ(store().getIntegerForKey("weapondata[0]"), 0);
        const std::vector<std::string> aside = filesStartingWith(dir.root().string(), "save.db.broken-");
        EXPECT_EQ(aside.size(), 1u) << report;
        if (!aside.empty()) {
            EXPECT_EQ(readBytes(dir.file(aside.front())), flipped) << "set aside byte for byte";
        }
        EXPECT_TRUE(store().isFileBacked()) << "a fresh save at the path";
        UserDefault::close();
    }
}

}  // namespace
