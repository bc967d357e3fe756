// The real desktop program in a real (virtual) X server, played with real pointer events: a new
// player goes from the logo through the title and the story to the forge; the
// make button makes a hammer and then a weapon exactly where the runner's dump tree puts them for
// the same run, the tap is heard, the making stands still while the window has no focus, and
// closing the window leaves the store committed.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "DesktopTestSupport.h"
#include "XSession.h"
#include "StoreTestSupport.h"

namespace {

using desktoptest::PlacedSprite;
using desktoptest::Picture;
using desktoptest::Rgba;

const std::filesystem::path kAssets = IRONVALE_ASSET_DIR;
constexpr int kWidth = 450, kHeight = 800;
constexpr double kDesignW = 640, kDesignH = 1136;
const char* const kTime = "1700000000";

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void toWindow(double x, double y, int* px, int* py) { desktoptest::designToPixel(x, y, kDesignW, kDesignH, kWidth, kHeight, px, py); }

// The runner's dump trees for the same options and script.
std::vector<nlohmann::json> runnerTrees(const std::string& script) {
    const desktoptest::ScratchDir scratch;
    const desktoptest::Result result =
        desktoptest::run({IRONVALE_SIM_PATH, "--start", "forge", "--time", kTime, "--lang", "1", "--window", "450x800",
                          scratch.write("script.txt", script).string()});
    if (result.status != 0) throw std::runtime_error("ironvale-sim failed: " + result.err);
    return result.dumps();
}

const PlacedSprite* spriteShowing(const std::vector<PlacedSprite>& sprites, const std::string& image) {
    for (const PlacedSprite& s : sprites) {
        if (s.image == image) return &s;
    }
    return nullptr;
}

// The colour the picture has at the spot of the sprite that the check looks at, and where that
// spot is in the window.
struct Spot {
    Rgba colour;
    int x = 0, y = 0;
};

Spot solidSpotOf(const PlacedSprite& s) {
    const std::optional<Picture> source = desktoptest::loadPicture(kAssets / s.image);
    if (!source) throw std::runtime_error("cannot read " + s.image);
    int px = 0, py = 0;
    const int radius = 2;  // about the three window pixels that the check averages
    if (!desktoptest::solidSpot(*source, radius, &px, &py)) throw std::runtime_error(s.image + " has no solid spot");
    const double fx = (px + 0.5) / source->width;
    const double x = s.centreX + ((s.flipX ? 1 - fx : fx) - 0.5) * s.width;
    const double y = s.centreY + (0.5 - (py + 0.5) / source->height) * s.height;
    Spot spot;
    spot.colour = source->mean(px, py, radius);
    toWindow(x, y, &spot.x, &spot.y);
    return spot;
}

class DesktopInXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!storeScript_.empty()) {
            const desktoptest::Result made = desktoptest::run(
                {IRONVALE_SIM_PATH, "--store", store_.string(), "--start", "forge",
                 scratch_.write("store.txt", storeScript_).string()});
            ASSERT_EQ(made.status, 0) << made.err;
        }
        startServer();
        ASSERT_NO_FATAL_FAILURE(launch("forge"));
        // The forge fades in from black over its first frames.
        for (int i = 0; i < 100; ++i) {
            const std::optional<Picture> shot = client_->capture();
            if (shot && shot->width == kWidth && shot->mean(kWidth / 2, kHeight / 2, 3).r > 30) return;
            sleepFor(0.05);
        }
        FAIL() << "the forge never showed";
    }

    void startServer() {
        server_ = std::make_unique<desktoptest::XvfbServer>(640, 900);
        ASSERT_TRUE(server_->ok()) << "Xvfb did not start";
        audio_ = scratch_.path("audio.raw");
    }

    // Runs the program on the test's store, starting at `start` (app or forge), until its window is up.
    void launch(const char* start) {
        client_.reset();
        program_ = std::make_unique<desktoptest::ChildProcess>(
            std::vector<std::string>{IRONVALE_DESKTOP_PATH, "--store", store_.string(), "--lang", "en", "--start", start,
                                     "--time", kTime, "--ads", ads_},
            std::map<std::string, std::string>{{"DISPLAY", server_->display()},
                                               {"SDL_AUDIODRIVER", "disk"},
                                               {"SDL_DISKAUDIOFILE", audio_.string()},
                                               {"XDG_DATA_HOME", scratch_.path("data").string()},
                                               // In sanitizer builds: SDL unloads the X11 and D-Bus
                                               // libraries it opened, and what they kept shows up as
                                               // leaks of unknown modules. Leaks are checked where no
                                               // display is involved (the screenshot tests).
                                               {"ASAN_OPTIONS", "detect_leaks=0"}},
            scratch_.path("out"), scratch_.path("err"));
        ASSERT_TRUE(program_->started());
        client_ = std::make_unique<desktoptest::XClient>(server_->display());
        ASSERT_TRUE(client_->ok());
        ASSERT_TRUE(client_->findWindow("ironvale", 20)) << desktoptest::readFile(scratch_.path("err"));
    }

    Picture capture() {
        const std::optional<Picture> shot = client_->capture();
        if (!shot) throw std::runtime_error("cannot read the window");
        return *shot;
    }

    // Polls the window until `seen` holds, for at most `seconds`.
    bool waitFor(double seconds, const std::function<bool(const Picture&)>& seen) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (seen(capture())) return true;
            sleepFor(0.05);
        }
        return false;
    }

    // Closes the window as a player would and waits for the program to end.
    int closeAndWait() {
        client_->closeWindow();
        const std::optional<int> status = program_->wait(20);
        return status.value_or(-1);
    }

    // The save as it stands on disk, read with SQLite itself: the program may still hold the
    // store, which turns a second ironvale store away.
    std::map<std::string, int> storeValues() const {
        std::map<std::string, int> values;
        for (const auto& [key, value] : store_test::rowsOf(store_.string())) values[key] = static_cast<int>(value);
        return values;
    }

    desktoptest::ScratchDir scratch_;
    std::string ads_ = "none";  // how the stand-in host answers rewarded requests
    std::string storeScript_;   // a runner script that prepares the store before the program starts
    std::filesystem::path store_ = scratch_.path("save.db"), audio_;
    std::unique_ptr<desktoptest::XvfbServer> server_;
    std::unique_ptr<desktoptest::ChildProcess> program_;
    std::unique_ptr<desktoptest::XClient> client_;
};

TEST_F(DesktopInXvfb, MakeButtonForgesAHammerThenAWeaponWhereTheRunnerPutsThemAndIsHeard) {
    const std::vector<nlohmann::json> trees = runnerTrees("frames 30\ntap 320 60\nframes 30\ndump tree\nframes 300\ndump tree\n");
    ASSERT_EQ(trees.size(), 2u);
    const std::vector<PlacedSprite> working = desktoptest::placedSprites(trees[0], kAssets);
    const std::vector<PlacedSprite> made = desktoptest::placedSprites(trees[1], kAssets);
    const PlacedSprite* const hammer = spriteShowing(working, "ingame/hammer1.png");
    const PlacedSprite* const weapon = spriteShowing(made, "ingameweapon/weapon1.png");
    ASSERT_NE(hammer, nullptr) << "the runner shows no working hammer";
    ASSERT_NE(weapon, nullptr) << "the runner shows no new weapon";

    // The hammer turns about its centre, which therefore always shows its handle.
    int hx = 0, hy = 0;
    toWindow(hammer->centreX, hammer->centreY, &hx, &hy);
    const std::optional<Picture> hammerPicture = desktoptest::loadPicture(kAssets / hammer->image);
    ASSERT_TRUE(hammerPicture);
    const Rgba handle = hammerPicture->mean(hammerPicture->width / 2, hammerPicture->height / 2, 1);
    const Spot weaponSpot = solidSpotOf(*weapon);

    const Picture before = capture();
    EXPECT_FALSE(desktoptest::near(before.mean(hx, hy, 1), handle, 25)) << "the hammer's colour is there before the tap";
    const std::uintmax_t silentBytes = std::filesystem::exists(audio_) ? std::filesystem::file_size(audio_) : 0;

    int mx = 0, my = 0;
    toWindow(320, 60, &mx, &my);
    client_->click(mx, my);
    // The frames run at the wall clock's pace: wait for what the runner shows, within a margin.
    EXPECT_TRUE(waitFor(5, [&](const Picture& shot) { return desktoptest::near(shot.mean(hx, hy, 1), handle, 30); }))
        << "no hammer (" << desktoptest::describe(handle) << ") at (" << hx << ", " << hy << "), seen "
        << desktoptest::describe(capture().mean(hx, hy, 1));

    // 279 frames after the tap the weapon comes out where the hammer worked.
    EXPECT_TRUE(waitFor(20, [&](const Picture& shot) {
        return desktoptest::near(shot.mean(weaponSpot.x, weaponSpot.y, 1), weaponSpot.colour, 30);
    })) << "no weapon (" << desktoptest::describe(weaponSpot.colour) << ") at (" << weaponSpot.x << ", " << weaponSpot.y
        << "), seen " << desktoptest::describe(capture().mean(weaponSpot.x, weaponSpot.y, 1));

    EXPECT_EQ(closeAndWait(), 0) << desktoptest::readFile(scratch_.path("err"));
    // The disk audio driver wrote what was mixed: silence until the tap, sound after it.
    const std::string audio = desktoptest::readFile(audio_);
    ASSERT_GT(audio.size(), silentBytes + 44100);
    const std::size_t quietEnd = silentBytes > 16384 ? silentBytes - 16384 : 0;
    EXPECT_GE(audio.find_first_not_of('\0'), quietEnd) << "sound before the tap";
    EXPECT_NE(audio.find_first_not_of('\0', quietEnd), std::string::npos) << "the tap made no sound";

    const std::map<std::string, int> store = storeValues();
    EXPECT_EQ(store.at("weapondata[0]"), 1);
    EXPECT_EQ(store.at("savemygold"), 100);
}

// A window made wide keeps the game's proportions: the picture stands in the middle, as tall as
// the window, with black bars beside it, and a click on the make button there still makes a hammer.
TEST_F(DesktopInXvfb, AResizedWindowKeepsThePicturesProportionsAndItsButtons) {
    constexpr int kWide = 640, kLow = 300;  // the virtual screen is 640 wide
    client_->resize(kWide, kLow);
    ASSERT_TRUE(waitFor(5, [&](const Picture& shot) { return shot.width == kWide && shot.height == kLow; }));
    sleepFor(0.3);
    // 450 x 800 scaled to 300 high is 169 wide, centred: x 235 to 404.
    constexpr int kPictureWidth = 169;
    const int left = (kWide - kPictureWidth) / 2;
    const Picture shot = capture();
    for (const int x : {20, left - 4, left + kPictureWidth + 4, kWide - 20}) {
        EXPECT_TRUE(desktoptest::near(shot.mean(x, kLow / 2, 2), Rgba{0, 0, 0, 255}, 8))
            << "a bar at x " << x << ": " << desktoptest::describe(shot.mean(x, kLow / 2, 2));
    }
    EXPECT_GT(shot.mean(kWide / 2, kLow / 2, 3).r, 30) << "the forge in the middle";

    const int makeX = left + static_cast<int>(std::lround(320.0 / kDesignW * kPictureWidth));
    const int makeY = static_cast<int>(std::lround((1.0 - 60.0 / kDesignH) * kLow));
    client_->click(makeX, makeY);
    sleepFor(1.0);
    ASSERT_EQ(closeAndWait(), 0) << desktoptest::readFile(scratch_.path("err"));
    const std::map<std::string, int> store = storeValues();
    ASSERT_TRUE(store.count("weapondata[0]")) << "the click made nothing";
    EXPECT_NE(store.at("weapondata[0]"), 0);
}

TEST_F(DesktopInXvfb, TheMakingStandsStillWhileTheWindowHasNoFocus) {
    const std::vector<nlohmann::json> trees = runnerTrees("frames 30\ntap 320 60\nframes 300\ndump tree\n");
    ASSERT_EQ(trees.size(), 1u);
    const std::vector<PlacedSprite> made = desktoptest::placedSprites(trees[0], kAssets);
    const PlacedSprite* const weapon = spriteShowing(made, "ingameweapon/weapon1.png");
    ASSERT_NE(weapon, nullptr) << "the runner shows no new weapon";
    const Spot spot = solidSpotOf(*weapon);
    const auto weaponShows = [&](const Picture& shot) { return desktoptest::near(shot.mean(spot.x, spot.y, 1), spot.colour, 30); };
    ASSERT_FALSE(weaponShows(capture())) << "the weapon's colour is there before the tap";

    int mx = 0, my = 0;
    toWindow(320, 60, &mx, &my);
    client_->click(mx, my);
    // Half a second of making (at most some 60 of the 279 frames to the weapon), then the focus
    // goes to another window: the game is in the background.
    sleepFor(0.5);
    client_->focusElsewhere();
    // Longer than the whole making takes, with the pointer moving over the window all along: every
    // move wakes the program, so had the frames gone on, the weapon would be out.
    bool shownAway = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(7);
    for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
        client_->moveTo(kWidth / 2 + i % 2 * 20, kHeight - 20);
        if (i % 25 == 0) shownAway = shownAway || weaponShows(capture());
        sleepFor(0.01);
    }
    EXPECT_FALSE(shownAway || weaponShows(capture())) << "the weapon came out while the window had no focus";

    // Back in front, the making goes on from where it stopped, over three seconds still to come;
    // frames run in the background would show the weapon with the first frame drawn.
    client_->focusWindow();
    EXPECT_FALSE(waitFor(1.5, weaponShows)) << "the making went on while the window had no focus";
    EXPECT_TRUE(waitFor(20, weaponShows)) << "no weapon (" << desktoptest::describe(spot.colour) << ") at (" << spot.x << ", "
                                          << spot.y << ") after the focus came back, seen "
                                          << desktoptest::describe(capture().mean(spot.x, spot.y, 1));
    EXPECT_EQ(closeAndWait(), 0) << desktoptest::readFile(scratch_.path("err"));
}

TEST_F(DesktopInXvfb, ClosingTheWindowCommitsTheStore) {
    int mx = 0, my = 0;
    toWindow(320, 60, &mx, &my);
    client_->click(mx, my);
    client_->click(mx, my);
    sleepFor(0.3);
    EXPECT_EQ(closeAndWait(), 0) << desktoptest::readFile(scratch_.path("err"));
    const std::map<std::string, int> store = storeValues();
    EXPECT_EQ(store.at("savemyhp"), 3);
    EXPECT_EQ(store.at("weapondata[0]"), 10000);
    EXPECT_EQ(store.at("weapondata[1]"), 10000);
    EXPECT_EQ(store.at("markethpfull"), 5);
}

TEST_F(DesktopInXvfb, EscapeIsTheBackKeyAndTheExitButtonEndsTheProgramWithTheStoreCommitted) {
    ASSERT_TRUE(desktoptest::hasNodeOfType(runnerTrees("frames 20\nkey 6\nframes 5\ndump tree\n").at(0), "BackButtonPopup"))
        << "the runner shows no exit question for the same run";
    int mx = 0, my = 0;
    toWindow(320, 60, &mx, &my);
    client_->click(mx, my);
    client_->key("Escape");
    // The exit question's panel lies at (55, 431); its exit button at 270-370 x 463-519, red.
    int ex = 0, ey = 0;
    toWindow(290, 475, &ex, &ey);
    const auto isExitButton = [&](const Picture& shot) {
        const Rgba exit = shot.mean(ex, ey, 1);
        return exit.r > 150 && exit.g < 110;
    };
    ASSERT_TRUE(waitFor(5, isExitButton)) << desktoptest::describe(capture().mean(ex, ey, 1));
    // Its exit button ends the game, and the program with it.
    client_->click(ex, ey);
    const std::optional<int> status = program_->wait(20);
    EXPECT_EQ(status.value_or(-1), 0) << desktoptest::readFile(scratch_.path("err"));
    const std::map<std::string, int> store = storeValues();
    EXPECT_EQ(store.at("savemyhp"), 4) << "the tap before the question was saved";
}

// A new player's way into the forge, with the real window and the real clock: the logo, the
// title, whose start button leads to the story, and the forge; a later start skips the story.
class DesktopFromLaunch : public DesktopInXvfb {
protected:
    void SetUp() override { startServer(); }
};

// Where a picture drawn with its lower-left corner at (x, y) shows a colour of its own.
Spot spotOf(const std::string& image, double x, double y) {
    const std::optional<Picture> picture = desktoptest::loadPicture(kAssets / image);
    if (!picture) throw std::runtime_error("cannot read " + image);
    PlacedSprite s;
    s.image = image;
    s.width = picture->width;
    s.height = picture->height;
    s.centreX = x + s.width / 2;
    s.centreY = y + s.height / 2;
    return solidSpotOf(s);
}

TEST_F(DesktopFromLaunch, ANewPlayerSeesTheLogoTitleStoryAndForgeAndLaterOnlyTheLogoTitleAndForge) {
    const Spot logo = spotOf("intro/Logo.png", 0, 0);
    const Spot start = spotOf("intro/startbutton.png", 195, 175);
    const Spot make = spotOf("ingame/engmakebutton1.png", 170, 9);
    const auto showing = [](const Spot& spot) {
        return [&spot](const Picture& shot) { return desktoptest::near(shot.mean(spot.x, spot.y, 1), spot.colour, 30); };
    };
    const auto black = [&](const Picture& shot) {
        return desktoptest::near(shot.mean(start.x, start.y, 1), Rgba{0, 0, 0, 255}, 12) &&
               desktoptest::near(shot.mean(make.x, make.y, 1), Rgba{0, 0, 0, 255}, 12);
    };

    ASSERT_NO_FATAL_FAILURE(launch("app"));
    EXPECT_TRUE(waitFor(10, showing(logo))) << "no logo";
    // The title's start button stops at its place some 3.4 seconds after the logo.
    ASSERT_TRUE(waitFor(15, showing(start))) << "no start button, seen " << desktoptest::describe(capture().mean(start.x, start.y, 1));
    sleepFor(0.3);
    client_->click(start.x, start.y);
    // The story is told on black for nearly ten seconds before the forge.
    ASSERT_TRUE(waitFor(5, black)) << "no story";
    sleepFor(3);
    EXPECT_TRUE(black(capture())) << "the story gave way too early";
    EXPECT_TRUE(waitFor(15, showing(make))) << "no forge after the story";
    EXPECT_EQ(closeAndWait(), 0) << desktoptest::readFile(scratch_.path("err"));
    std::map<std::string, int> store = storeValues();
    EXPECT_EQ(store.at("storyonoff"), 1);
    EXPECT_EQ(store.at("backgroundsoundonoff"), 1) << "a fresh installation hears music";

    ASSERT_NO_FATAL_FAILURE(launch("app"));
    EXPECT_TRUE(waitFor(10, showing(logo))) << "no logo at the second start";
    ASSERT_TRUE(waitFor(15, showing(start)));
    sleepFor(0.3);
    client_->click(start.x, start.y);
    // The fade-out takes 0.6 seconds; the story would keep the forge away for ten.
    EXPECT_TRUE(waitFor(4, showing(make))) << "the second start did not go straight to the forge";
    EXPECT_EQ(closeAndWait(), 0) << desktoptest::readFile(scratch_.path("err"));
}

// A game past its tutorial, a level-3 weapon on the board, advertisements ready.
class DesktopAdsInXvfb : public DesktopInXvfb {
protected:
    DesktopAdsInXvfb() {
        ads_ = "ready";
        storeScript_ =
            "frames 1\nset tutorialcnt 100\nset weapondata[0] 3\nset backgroundsoundonoff 1\nframes 1\n";
    }
};

// The market's gold offer: the stand-in advertisement covers the blank advertisement scene, and
// closing it once watched pays the reward through the advertisement gold popup.
TEST_F(DesktopAdsInXvfb, TheStandInAdvertisementCoversTheAdvertisementSceneAndPays) {
    const auto click = [&](double x, double y) {
        int px = 0, py = 0;
        toWindow(x, y, &px, &py);
        client_->click(px, py);
    };
    // The stand-in's yellow banner, a third down the window.
    const auto bannerShows = [](const Picture& shot) {
        const Rgba c = shot.mean(shot.width / 8 + 6, shot.height / 3 + 6, 2);
        return c.r > 200 && c.g > 150 && c.b < 120;
    };
    ASSERT_FALSE(bannerShows(capture()));
    // The market's backdrop darkens the forge where its gold offer's button will be.
    int ox = 0, oy = 0;
    toWindow(543, 335, &ox, &oy);
    const Rgba forge = capture().mean(ox, oy, 2);
    click(276, 994);  // the market
    ASSERT_TRUE(waitFor(10, [&](const Picture& shot) { return !desktoptest::near(shot.mean(ox, oy, 2), forge, 20); }))
        << "the market did not open";
    click(543, 335);  // its gold offer
    ASSERT_TRUE(waitFor(10, bannerShows)) << desktoptest::describe(capture().mean(kWidth / 8 + 6, kHeight / 3 + 6, 2));
    std::map<std::string, int> store = storeValues();
    EXPECT_EQ(store["adsSceneonoff"], 1) << "the advertisement scene waits under the stand-in";
    EXPECT_EQ(store["whatads"], 2);

    // Watched to the end (five seconds), then closed by its button in the top right corner.
    sleepFor(5.5);
    client_->click(kWidth - 56, 56);
    ASSERT_TRUE(waitFor(10, [&](const Picture& shot) { return !bannerShows(shot); }));
    sleepFor(1.0);
    click(320, 436);  // the gold popup's take button
    sleepFor(0.5);
    EXPECT_EQ(closeAndWait(), 0) << desktoptest::readFile(scratch_.path("err"));
    store = storeValues();
    EXPECT_EQ(store["adsSceneonoff"], 0);
    EXPECT_EQ(store["avgoldonoff"], 0);
    EXPECT_EQ(store["savemygold"], 300 * 15) << "fifteen times the gold of the level-3 weapon";
    EXPECT_GE(store["avgolddelay"], 290) << "counted down from 300 since, a second a second";
    EXPECT_LE(store["avgolddelay"], 300);
}

}  // namespace
