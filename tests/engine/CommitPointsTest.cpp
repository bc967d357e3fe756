// The moments at which the store reaches its file: the end of every frame, and at once when the
// app goes to the background or the game ends, so that a process killed right after loses nothing.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/Application.h"

namespace enginetest {
namespace {

class CommitPointsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::UserDefault::openFile(path_));
    }
    void TearDown() override {
        engine::UserDefault::openInMemory();
        EngineTest::TearDown();
    }

    // What another process opening the file now would read.
    std::optional<int> onDisk(const char* key) const {
        sqlite3* db = nullptr;
        std::optional<int> value;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = ?", -1, &statement, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    const testsupport::ScratchDir dir_;
    const std::string path_ = dir_.file("save.db");
};

class QuietApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(CommitPointsTest, AFrameTheBackgroundAndTheEndEachCommitAtOnce) {
    director()->runWithScene(engine::Scene::create());
    auto* const store = engine::UserDefault::getInstance();

    store->setIntegerForKey("savemygold", 100);
    EXPECT_EQ(onDisk("savemygold"), std::nullopt);  // not before the frame has ended
    director()->mainLoop();
    EXPECT_EQ(onDisk("savemygold"), 100);

    QuietApp app;
    store->setIntegerForKey("savemygold", 200);
    app.enterBackground();
    EXPECT_EQ(onDisk("savemygold"), 200);

    store->setIntegerForKey("savemygold", 300);
    director()->end();
    EXPECT_EQ(onDisk("savemygold"), 300);
}

// A simulation may commit every few frames; what leaves or ends the game still commits at once.
TEST_F(CommitPointsTest, EveryFewFramesWhenAskedAndStillAtOnceInTheBackgroundAndAtTheEnd) {
    director()->runWithScene(engine::Scene::create());
    director()->setFramesPerCommit(3);
    auto* const store = engine::UserDefault::getInstance();

    store->setIntegerForKey("savemygold", 100);
    director()->mainLoop();
    director()->mainLoop();
    EXPECT_EQ(onDisk("savemygold"), std::nullopt) << "two frames of three";
    director()->mainLoop();
    EXPECT_EQ(onDisk("savemygold"), 100);

    QuietApp app;
    store->setIntegerForKey("savemygold", 200);
    director()->mainLoop();
    app.enterBackground();
    EXPECT_EQ(onDisk("savemygold"), 200);

    store->setIntegerForKey("savemygold", 300);
    director()->end();
    EXPECT_EQ(onDisk("savemygold"), 300);
}

}  // namespace
}  // namespace enginetest
