// A game killed at any moment reopens to the state one of its frames ended with, never to half a
// frame. A child process plays frames on a store file and is killed with SIGKILL at random moments;
// after each kill the file is opened afresh with SQLite's own C API and checked.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;

constexpr int kPatternKeys = 10;
constexpr int kRuns = 40;
constexpr int kLongestLifeMs = 50;

std::string patternKey(int index) { return "pattern[" + std::to_string(index) + "]"; }

// Frame n writes n into every pattern key (in an order that changes from frame to frame), counts
// the frame with an add and names it in "frame". Every 64th frame also writes a batch of keys of
// its own, so the file grows and SQLite's checkpoints happen while the kills land.
// Tells the parent through `opened` once the store is open, so that every kill lands among frames
// however long opening takes on a busy machine.
[[noreturn]] void playFrames(const std::string& path, int opened) {
    if (!UserDefault::openFile(path)) std::_Exit(3);
    if (::write(opened, "o", 1) != 1) std::_Exit(5);
    UserDefault& store = *UserDefault::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // outlive no parent
    while (std::chrono::steady_clock::now() < deadline) {
        const std::int32_t frame = store.getIntegerForKey("frame") + 1;
        for (int i = 0; i < kPatternKeys; ++i) {
            const int index = frame % 2 == 0 ? i : kPatternKeys - 1 - i;
            store.setIntegerForKey(patternKey(index), frame);
            if (i == kPatternKeys / 2) store.addIntegerForKey("frames", 1, {});
        }
        if (frame % 64 == 0) {
            for (int i = 0; i < 50; ++i) store.setIntegerForKey("filler " + std::to_string(frame + i), frame);
        }
        store.setIntegerForKey("frame", frame);
        store.commit();
    }
    std::_Exit(4);
}

struct FileState {
    std::string problem;  // empty when the state is one a frame ended with
    std::int64_t frame = 0;
};

// Read only: a program that writes the save without the store's page checksums (a read-write
// connection copies the journal into the file when it closes) leaves pages the next game takes
// for damage.
FileState readState(const std::string& path) {
    FileState state;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.problem = std::string("cannot open: ") + sqlite3_errmsg(connection);
        sqlite3_close(connection);
        return state;
    }
    const auto query = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
            state.problem = std::string(sql) + ": " + sqlite3_errmsg(connection);
            return;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
    };
    std::string integrity;
    query("PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        integrity += reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    });
    bool hasTable = false;
    query("SELECT 1 FROM sqlite_schema WHERE name = 'store'", [&](sqlite3_stmt*) { hasTable = true; });
    std::map<std::string, std::int64_t> rows;
    if (hasTable) {
        query("SELECT key, value FROM store", [&](sqlite3_stmt* row) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(row, 0))] = sqlite3_column_int64(row, 1);
        });
    }
    sqlite3_close(connection);
    if (!state.problem.empty()) return state;
    if (integrity != "ok") {
        state.problem = "integrity_check: " + integrity;
        return state;
    }

    // A killed child may not have finished a single frame: then nothing at all is stored.
    state.frame = rows.contains("frame") ? rows["frame"] : 0;
    const auto expectKey = [&](const std::string& key) {
        const auto found = rows.find(key);
        const bool consistent = state.frame == 0 ? found == rows.end() : found != rows.end() && found->second == state.frame;
        if (!consistent && state.problem.empty()) {
            state.problem = key + " does not match frame " + std::to_string(state.frame);
        }
    };
    expectKey("frames");
    for (int i = 0; i < kPatternKeys; ++i) expectKey(patternKey(i));
    for (const auto& [key, value] : rows) {
        if (key.starts_with("filler ") && (value > state.frame || value % 64 != 0) && state.problem.empty()) {
            state.problem = key + " was written by a frame after " + std::to_string(state.frame);
        }
    }
    return state;
}

TEST(StoreKillTest, EveryKillLeavesTheStateAFrameEndedWith) {
    const store_test::TempDir dir;
    const std::string path = dir.file("save.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifeMicroseconds(0, kLongestLifeMs * 1000);

    std::int64_t lastFrame = 0;
    int advancingRuns = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int opened[2];
        ASSERT_EQ(::pipe(opened), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) playFrames(path, opened[1]);
        ::close(opened[1]);
        char signal = 0;
        const bool open = ::read(opened[0], &signal, 1) == 1;  // nothing read: the child ended
        ::close(opened[0]);

        if (open) std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with status " << status << " (3: the store did not open)";

        const FileState state = readState(path);
        ASSERT_EQ(state.problem, "");
        EXPECT_GE(state.frame, lastFrame) << "a finished commit was lost";
        advancingRuns += state.frame > lastFrame ? 1 : 0;
        lastFrame = state.frame;
    }
    // The kills must have landed among working frames, or the checks above saw nothing.
    EXPECT_GT(lastFrame, kRuns);
    EXPECT_GT(advancingRuns, kRuns / 2);
    std::printf("%d runs, %lld frames finished in all, %d runs advanced the file\n", kRuns,
                static_cast<long long>(lastFrame), advancingRuns);
}

}  // namespace
