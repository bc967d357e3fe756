// A game played in the real desktop program through real X pointer and key events, recorded with
// --record, then replayed: the runner plays the recording to the same store and the same scene
// tree the window ended with, and --replay plays it in a window to the same end.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "DesktopTestSupport.h"
#include "XSession.h"
#include "engine/UserDefault.h"

namespace {

using desktoptest::PlacedSprite;

const std::filesystem::path kAssets = IRONVALE_ASSET_DIR;
constexpr int kWidth = 450, kHeight = 800;
constexpr double kDesignW = 640, kDesignH = 1136;
const std::vector<std::string> kGameOptions{"--lang", "1", "--start", "forge", "--time", "1700000000", "--ads", "none"};

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void toWindow(double x, double y, int* px, int* py) {
    desktoptest::designToPixel(x, y, kDesignW, kDesignH, kWidth, kHeight, px, py);
}

std::map<std::string, std::string> windowEnvironment(const std::string& display, const desktoptest::ScratchDir& scratch) {
    return {{"DISPLAY", display},
            {"SDL_AUDIODRIVER", "dummy"},
            {"SDL_RENDER_DRIVER", "software"},
            {"XDG_DATA_HOME", scratch.path("data").string()},
            // SDL's X11 and D-Bus libraries show up as leaks of unknown modules; leaks are checked
            // where no display is involved.
            {"ASAN_OPTIONS", "detect_leaks=0"}};
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The weapon pictures of the forge in a dump tree, in drawing order.
std::vector<PlacedSprite> weaponsIn(const nlohmann::json& tree) {
    std::vector<PlacedSprite> weapons;
    for (const PlacedSprite& s : desktoptest::placedSprites(tree, kAssets)) {
        if (s.image.rfind("ingameweapon/", 0) == 0) weapons.push_back(s);
    }
    return weapons;
}

// A window pixel inside the sprite's picture, and the colour the picture has there.
struct Spot {
    desktoptest::Rgba colour;
    int x = 0, y = 0;
};

Spot spotOf(const PlacedSprite& s) {
    const std::optional<desktoptest::Picture> picture = desktoptest::loadPicture(kAssets / s.image);
    int px = 0, py = 0;
    if (!picture || !desktoptest::solidSpot(*picture, 2, &px, &py)) throw std::runtime_error(s.image + ": no solid spot");
    const double fx = (px + 0.5) / picture->width;
    Spot spot;
    spot.colour = picture->mean(px, py, 2);
    toWindow(s.centreX + ((s.flipX ? 1 - fx : fx) - 0.5) * s.width, s.centreY + (0.5 - (py + 0.5) / picture->height) * s.height,
             &spot.x, &spot.y);
    return spot;
}

class RecordAndReplay : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<desktoptest::XvfbServer>(640, 900);
        ASSERT_TRUE(server_->ok()) << "Xvfb did not start";
        client_ = std::make_unique<desktoptest::XClient>(server_->display());
        ASSERT_TRUE(client_->ok());
    }

    // Starts the program in the virtual display and waits for its window.
    void start(const std::vector<std::string>& args, const std::string& name) {
        program_ = std::make_unique<desktoptest::ChildProcess>(with({IRONVALE_DESKTOP_PATH}, args),
                                                               windowEnvironment(server_->display(), scratch_),
                                                               scratch_.path(name + ".out"), scratch_.path(name + ".err"));
        ASSERT_TRUE(program_->started());
        ASSERT_TRUE(client_->findWindow("ironvale", 20)) << desktoptest::readFile(scratch_.path(name + ".err"));
    }

    void click(double x, double y) {
        int px = 0, py = 0;
        toWindow(x, y, &px, &py);
        client_->click(px, py);
    }

    // A finger's drag through real pointer events, in steps as a hand moves.
    void dragWeapon(const PlacedSprite& from, const PlacedSprite& to) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        toWindow(from.centreX, from.centreY, &x0, &y0);
        toWindow(to.centreX, to.centreY, &x1, &y1);
        client_->press(x0, y0);
        sleepFor(0.1);
        for (int step = 1; step <= 5; ++step) {
            client_->moveTo(x0 + (x1 - x0) * step / 5, y0 + (y1 - y0) * step / 5);
            sleepFor(0.05);
        }
        client_->release(x1, y1);
    }

    desktoptest::ScratchDir scratch_;
    std::unique_ptr<desktoptest::XvfbServer> server_;
    std::unique_ptr<desktoptest::XClient> client_;
    std::unique_ptr<desktoptest::ChildProcess> program_;
};

TEST_F(RecordAndReplay, TheRunnerAndTheWindowReplayAGamePlayedInTheWindowToTheSameStoreAndTree) {
    // Where the first two weapons will come out: the places are drawn in the order of the taps,
    // whatever their frames.
    const std::filesystem::path plan = scratch_.write("plan.sim", "frames 30\ntap 320 60\ntap 320 60\nframes 300\ndump tree\n");
    const desktoptest::Result planned =
        desktoptest::run(with(with({IRONVALE_SIM_PATH, "--window", "450x800"}, kGameOptions), {plan.string()}));
    ASSERT_EQ(planned.status, 0) << planned.err;
    const std::vector<PlacedSprite> weapons = weaponsIn(planned.dumps().at(0));
    ASSERT_EQ(weapons.size(), 2u);

    const std::string recording = scratch_.file("game.sim");
    const std::string store = scratch_.file("save.db");
    ASSERT_NO_FATAL_FAILURE(start(with(kGameOptions, {"--store", store, "--record", recording}), "played"));
    sleepFor(0.5);
    click(320, 60);
    click(320, 60);
    // 279 frames of making at the wall clock's pace (slower on a busy machine): wait for both.
    for (const PlacedSprite& weapon : weapons) {
        const Spot spot = spotOf(weapon);
        bool shown = false;
        for (int i = 0; i < 600 && !shown; ++i) {
            const std::optional<desktoptest::Picture> shot = client_->capture();
            shown = shot && desktoptest::near(shot->mean(spot.x, spot.y, 1), spot.colour, 30);
            if (!shown) sleepFor(0.05);
        }
        ASSERT_TRUE(shown) << weapon.image << " never showed at (" << spot.x << ", " << spot.y << ")";
    }
    sleepFor(0.2);
    dragWeapon(weapons[0], weapons[1]);
    sleepFor(0.5);
    client_->key("Escape");
    client_->focusElsewhere();
    sleepFor(0.5);
    client_->focusWindow();
    sleepFor(0.5);
    client_->closeWindow();
    ASSERT_EQ(program_->wait(20).value_or(-1), 0) << desktoptest::readFile(scratch_.path("played.err"));

    const std::string script = desktoptest::readFile(recording);
    EXPECT_EQ(script.rfind("# ironvale-sim --time 1700000000 --lang 1 --window 450x800 --start forge --ads none\n", 0), 0u)
        << script;
    for (const char* played : {"\ndown ", "\nmove ", "\nup ", "\nkey 6\n", "\nbackground\n", "\nforeground\n"}) {
        EXPECT_NE(script.find(played), std::string::npos) << played << " is not in\n" << script;
    }
    std::vector<nlohmann::json> inWindow;
    {
        desktoptest::Result shown;
        shown.out = desktoptest::readFile(scratch_.path("played.out"));
        inWindow = shown.dumps();
    }
    ASSERT_EQ(inWindow.size(), 2u);
    // The two weapons merged in the window: one of level 2 is left.
    const std::vector<PlacedSprite> left = weaponsIn(inWindow[1]);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].image, "ingameweapon/weapon2.png");

    // The runner, with the options of the recording's first line.
    const desktoptest::Result replayed = desktoptest::run(
        {IRONVALE_SIM_PATH, "--time", "1700000000", "--lang", "1", "--window", "450x800", "--start", "forge", "--ads", "none",
         recording});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const std::vector<nlohmann::json> byRunner = replayed.dumps();
    ASSERT_EQ(byRunner.size(), 2u);
    EXPECT_EQ(byRunner[0], inWindow[0]);
    EXPECT_EQ(byRunner[1], inWindow[1]);

    // The store the window left on disk is the one dumped.
    engine::UserDefault::openFile(store);
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [key, value] : engine::UserDefault::getInstance()->snapshot()) saved[key] = value;
    engine::UserDefault::close();
    EXPECT_EQ(saved, inWindow[0]["store"]);

    // And the window plays the recording again by itself, on a store in memory.
    ASSERT_NO_FATAL_FAILURE(start({"--replay", recording}, "replayed"));
    ASSERT_EQ(program_->wait(60).value_or(-1), 0) << desktoptest::readFile(scratch_.path("replayed.err"));
    desktoptest::Result again;
    again.out = desktoptest::readFile(scratch_.path("replayed.out"));
    EXPECT_EQ(again.dumps(), inWindow);
}

// A replayed game that ends through the exit question still prints the dumps after it, on the
// frame the runner counts; and a script that arrives through a pipe plays as a file does.
TEST_F(RecordAndReplay, AReplayWhoseGameEndsPrintsItsDumpsAndAPipePlaysToo) {
    const std::string script =
        "# ironvale-sim --time 1700000000 --lang 1 --window 450x800 --start forge --ads none\n"
        "frames 120\nkey 6\nframes 5\ndown 320 491\nup 320 491\nframes 10\ndump store\ndump tree\n";
    const std::filesystem::path file = scratch_.write("ending.sim", script);
    const desktoptest::Result byRunner = desktoptest::run(
        {IRONVALE_SIM_PATH, "--time", "1700000000", "--lang", "1", "--window", "450x800", "--start", "forge", "--ads",
         "none", file.string()});
    ASSERT_EQ(byRunner.status, 0) << byRunner.err;
    const std::vector<nlohmann::json> expected = byRunner.dumps();
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_EQ(expected[0]["frame"], 125) << "the game ended with the exit button";

    const std::string fifo = scratch_.file("ending.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {file.string(), fifo}) {
        SCOPED_TRACE(path);
        // The program reads the pipe before its window opens: the writer must not wait for it.
        std::thread writer;
        if (path == fifo) writer = std::thread([&] { std::ofstream(fifo) << script; });
        ASSERT_NO_FATAL_FAILURE(start({"--replay", path}, "ending"));
        if (writer.joinable()) writer.join();
        ASSERT_EQ(program_->wait(60).value_or(-1), 0) << desktoptest::readFile(scratch_.path("ending.err"));
        desktoptest::Result inWindow;
        inWindow.out = desktoptest::readFile(scratch_.path("ending.out"));
        EXPECT_EQ(inWindow.dumps(), expected);
    }
}

}  // namespace
