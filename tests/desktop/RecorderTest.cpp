// The recorder's script without a window: a game that starts on a played store, its frames in
// chunks the runner takes, positions that read back exactly; and the feeder that plays a script
// into the window's frame loop.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "DesktopOptions.h"
#include "DesktopTestSupport.h"
#include "Recorder.h"
#include "ScriptFeeder.h"
#include "runner/Script.h"

namespace {

// Covers the whole trip of a recording. A Recorder is given a starting store and a few frames with
// one tap, its text is checked piece by piece, and the runner then plays the file. The recorder
// lives in its own block, so it is gone before the file is read back.
TEST(Recorder, AGameOnAPlayedStoreReplaysInTheRunnerFromThatStore) {
    const desktoptest::ScratchDir scratch;
    const std::string file = scratch.file("game.sim");
    desktop::RecordedOptions options;
    options.startTime = 1700000000;
    options.windowWidth = 450;
    options.windowHeight = 800;
    options.startAtForge = true;
    {
        // These pairs are the store as the game finds it at its start. The runner below is given
        // no store on its command line, so the values it dumps can reach it only through the
        // recording.
        desktop::Recorder recorder(file, options,
                                   {{"markethpfull", 5}, {"savemyhp", 2}, {"tutorialcnt", 100}, {"weapondata[0]", 3}});
        for (int i = 0; i < 3; ++i) recorder.frameRan();
        recorder.fingerDown({320.3f, 60.7f});
        recorder.fingerUp({320.3f, 60.7f});
        for (int i = 0; i < 2; ++i) recorder.frameRan();
        ASSERT_TRUE(recorder.finish());
    }
    const std::string script = desktoptest::readFile(file);
    // Language and ads are not set in the options above, so the header shows their defaults, 1 and
    // ready.
    EXPECT_EQ(script.rfind("# ironvale-sim --time 1700000000 --lang 1 --window 450x800 --start forge --ads ready\n", 0), 0u);
    // The position is written as the float it was, to the last digit.
    EXPECT_NE(script.find("\nframes 3\ndown 320.29998779296875 60.70000076293945\nup "), std::string::npos) << script;
    // The two frames after the tap are still pending when finish() is called. They have to be
    // written ahead of the dumps, or the dumps would show the game at frame 3 instead of 5.
    EXPECT_NE(script.find("\nframes 2\ndump store\ndump tree\n"), std::string::npos) << script;

    const desktoptest::Result replayed = desktoptest::run({IRONVALE_SIM_PATH, "--time", "1700000000", "--window",
                                                           "450x800", "--start", "forge", file});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const std::vector<nlohmann::json> dumps = replayed.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // 3 frames before the tap and 2 after it: the pointer events themselves advance no frame.
    EXPECT_EQ(dumps[0]["frame"], 5);
    // The level-3 weapon was on the board from the start, and the tap made a hammer from the
    // stamina the store had.
    EXPECT_EQ(dumps[0]["store"]["weapondata[0]"], 3);
    EXPECT_EQ(dumps[0]["store"]["weapondata[1]"], 10000);
    EXPECT_EQ(dumps[0]["store"]["savemyhp"], 1);
}

// finish() is not called here, so the recorder's destructor has to complete the script. With an
// empty store there is nothing to set, which leaves exactly four commands: two of frames and the
// two dumps.
TEST(Recorder, LongStretchesOfFramesAreSplitIntoCommandsTheRunnerTakes) {
    const desktoptest::ScratchDir scratch;
    const std::string file = scratch.file("long.sim");
    {
        desktop::Recorder recorder(file, {}, {});
        // Seven frames over the limit: the first command must be filled to the limit and the
        // second carry the remaining 7.
        for (std::int64_t i = 0; i < runner::kMaxFramesPerCommand + 7; ++i) recorder.frameRan();
    }
    const runner::Script script = runner::parseScript(desktoptest::readFile(file));
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].count, runner::kMaxFramesPerCommand);
    EXPECT_EQ(script[1].count, 7);
    EXPECT_EQ(script[2].kind, runner::Command::Kind::DumpStore);
}

TEST(ScriptFeeder, HandsOverEachCommandBeforeItsFrameAndStopsAtTheEnd) {
    const std::string text =
        "# ironvale-sim --time 5 --lang 9 --window 300x500 --start forge --ads none\n"
        "set savemyhp 4\nset tutorialcnt 100\nrestart\nframes 2\ntap 1 2\nkey 6\nframes 1\ndump store\n";
    EXPECT_EQ(desktop::recordedArguments(text),
              (std::vector<std::string>{"--time", "5", "--lang", "9", "--window", "300x500", "--start", "forge", "--ads",
                                        "none"}));
    // A script without the header line yields no arguments at all, which differs from an empty
    // list.
    EXPECT_FALSE(desktop::recordedArguments("frames 1\n"));

    desktop::ScriptFeeder feeder(runner::parseScript(text));
    // Takes the set commands that lead the script, so that the store can be filled before the
    // first frame. Neither they nor the restart are handed out again by nextFrame.
    const std::vector<runner::Command> opening = feeder.takeOpeningStore();
    ASSERT_EQ(opening.size(), 2u);
    EXPECT_EQ(opening[1].key, "tutorialcnt");

    std::vector<std::string> seen;
    const auto note = [&](const runner::Command& command) { seen.push_back(std::to_string(command.line)); };
    // Three passes, for frames 2 and frames 1. The first two hand over nothing, and the third
    // delivers the tap and the key before its frame.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(feeder.nextFrame(note));
        seen.push_back("frame");
    }
    EXPECT_FALSE(feeder.nextFrame(note));
    EXPECT_EQ(seen, (std::vector<std::string>{"frame", "frame", "6", "7", "frame", "9"}));
}

TEST(Recorder, NeverReplacesTheStoreOrAFileThatIsNoRecording) {
    const desktoptest::ScratchDir scratch;
    const std::string store = scratch.file("save.db");
    // The explicit length keeps the zero byte that ends SQLite's 16-byte file signature; a plain C
    // string would stop before it.
    scratch.write("save.db", std::string("SQLite format 3\0", 16));
    const std::string link = scratch.file("link.sim");
    std::filesystem::create_symlink(store, link);
    const std::string fifo = scratch.file("fifo.sim");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(scratch.file("folder.sim"));
    scratch.write("notes.txt", "my notes\n");
    scratch.write("old.sim", "# ironvale-sim --time 5\nframes 1\n");
    scratch.write("empty.sim", "");
    // Spellings of the journal and shared-memory files, which do not exist yet, through links.
    const std::string linkedFolder = scratch.file("linked");
    std::filesystem::create_directory_symlink(scratch.file("."), linkedFolder);
    const std::string danglingToJournal = scratch.file("journal.sim");
    // A relative target is resolved from the link's own folder, so this names the store's
    // write-ahead log, although no such file exists yet.
    std::filesystem::create_symlink("save.db-wal", danglingToJournal);
    const std::string chainToShm = scratch.file("chain.sim");
    std::filesystem::create_symlink(linkedFolder + "/save.db-shm", scratch.file("shm-link"));
    // Two links deep: chain.sim leads to shm-link, which leads through the linked folder to the
    // store's shared-memory file.
    std::filesystem::create_symlink("shm-link", chainToShm);
    struct Case {
        std::string path;
        bool refused;
    };
    // The spelling with /../ needs the link followed first: linked leads to the scratch folder, ..
    // to its parent, and the folder's name back into it. Cancelling linked/.. as text would give
    // another path and miss the store. The linked new.sim shows that passing through a link is no
    // reason to refuse by itself.
    const Case cases[] = {
        {store, true},
        {scratch.file("save.db-wal"), true},
        {scratch.file(".") + "/save.db", true},
        {link, true},
        {linkedFolder + "/save.db-wal", true},
        {linkedFolder + "/../" + std::filesystem::path(scratch.file("x")).parent_path().filename().string() + "/save.db-shm", true},
        {linkedFolder + "/save.db-journal", true},
        {danglingToJournal, true},
        {chainToShm, true},
        {linkedFolder + "/new.sim", false},
        {fifo, true},
        {scratch.file("folder.sim"), true},
        {scratch.file("notes.txt"), true},
        {scratch.file("old.sim"), false},
        {scratch.file("empty.sim"), false},
        {scratch.file("new.sim"), false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> why = desktop::recordingRefused(c.path, store);
        EXPECT_EQ(why.has_value(), c.refused) << c.path << ": " << why.value_or("");
        if (why) {
            // The reason has to quote the path as the caller spelled it, not the resolved one.
            EXPECT_NE(why->find(c.path), std::string::npos) << *why;
        }
    }
    // An empty store path must not match a recording by accident.
    EXPECT_FALSE(desktop::recordingRefused(scratch.file("new.sim"), "")) << "a game with no store file";
}

TEST(RecordOptions, RecordGoesWithPlayInTheWindowAndReplayStandsAlone) {
    EXPECT_EQ(desktop::parseOptions({"--record", "a.sim", "--time", "5"}).recordPath, "a.sim");
    // Replay does go together with a store, and a value may follow an equals sign as well as stand
    // as the next argument.
    EXPECT_EQ(desktop::parseOptions({"--replay=a.sim", "--store", "s.db"}).replayPath, "a.sim");
    // Besides the clashing pairs, an empty path and a missing value are refused too.
    const std::vector<std::vector<std::string>> refused{{"--record", "a.sim", "--replay", "b.sim"},
                                                        {"--record", "a.sim", "--bench-frames", "3"},
                                                        {"--replay", "a.sim", "--screenshot", "x.png", "--script", "s"},
                                                        {"--record", ""},
                                                        {"--replay"}};
    for (const std::vector<std::string>& args : refused) {
        EXPECT_THROW(desktop::parseOptions(args), desktop::UsageError) << args[0] << " " << args.size();
    }
}

}  // namespace
