// The bot's output folder holds only what the bot made: whatever else stands where it would
// write (a FIFO, a folder, a file of someone else's, a link) is refused by name and left as it
// was, and a folder another bot is playing into is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "BotMain.h"
#include "RunFolder.h"
#include "ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Plays 0.02 hours, which is 72 seconds, and returns the bot's exit status. What the bot wrote to
// its error stream replaces the old content of said, even after a success, so one string can serve
// several runs.
int playBot(const std::string& out, std::string* said) {
    std::ostringstream stdoutText;
    std::ostringstream stderrText;
    const int status = bot::botMain({"--hours", "0.02", "--policy", "none", "--out", out}, stdoutText, stderrText);
    *said = stderrText.str();
    return status;
}

// The empty braces stand for the end-of-stream iterator. A file that cannot be opened reads as an
// empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BotFolder, WhatTheBotDidNotMakeIsRefusedByNameAndLeftAsItWas) {
    struct Case {
        const char* what;
        const char* name;  // what the message names
        std::function<void(const fs::path& folder)> make;
    };
    // The links' targets are resolved from the folder the link is in, so "../outside" is the file
    // beside "runs" that the test writes and reads back.
    const Case cases[] = {
        {"a FIFO at a run's store", "none.db", [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "none.db").c_str(), 0644), 0); }},
        {"a folder at a run's store", "none.db", [](const fs::path& f) { fs::create_directory(f / "none.db"); }},
        {"someone else's file at a run's store", "none.db",
         [](const fs::path& f) { std::ofstream(f / "none.db") << "a database of another program"; }},
        {"a journal beside a store", "none.db-wal", [](const fs::path& f) { std::ofstream(f / "none.db-wal") << "x"; }},
        {"a link where the progress file is written", "progress.csv.partial",
         [](const fs::path& f) { fs::create_symlink("../outside", f / "progress.csv.partial"); }},
        {"a link at the progress file", "progress.csv",
         [](const fs::path& f) { fs::create_symlink("../outside", f / "progress.csv"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so one obstacle cannot cause the refusal expected of
        // another.
        const testsupport::ScratchDir scratch;
        const fs::path folder = scratch.path("runs");
        fs::create_directory(folder);
        std::ofstream(scratch.path("outside")) << "a file outside the folder";
        c.make(folder);
        // symlink_status looks at the link itself, not at its target. Comparing types also avoids
        // opening the FIFO, where a read would block without a writer.
        const auto kind = fs::symlink_status(folder / c.name).type();
        std::string said;
        EXPECT_EQ(playBot(folder.string(), &said), 1);
        // The " is " ends the name, so a message about "none.db-wal" cannot pass for one about
        // "none.db".
        EXPECT_NE(said.find((folder / c.name).string() + " is "), std::string::npos) << said;
        EXPECT_NE(said.find("not a file this bot made"), std::string::npos) << said;
        EXPECT_EQ(fs::symlink_status(folder / c.name).type(), kind) << "left as it was";
        // Would differ if the bot had written through one of the links.
        EXPECT_EQ(readAll(scratch.path("outside")), "a file outside the folder");
    }
}

TEST(BotFolder, ARunPlayedAgainReplacesItsOwnStoreAndAFolderInUseIsRefused) {
    const testsupport::ScratchDir scratch;
    const std::string folder = scratch.file("runs");
    std::string said;
    ASSERT_EQ(playBot(folder, &said), 0) << said;
    // Succeeds only if the first run has given up its claim on the folder.
    ASSERT_EQ(playBot(folder, &said), 0) << "its own store is its to replace: " << said;

    // Held until the test ends. It belongs to this same process, and the run below must be refused
    // all the same.
    const bot::FolderClaim otherBot(folder);
    EXPECT_EQ(playBot(folder, &said), 1);
    EXPECT_NE(said.find("the folder " + folder + " is in use by another ironvale-bot"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "none.db")) << "the other bot's store stays";
}

}  // namespace
