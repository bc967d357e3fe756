// The generated pictures hide nothing the player needs and can be read in a 450 x 800 window:
// the forge's tutorial message leaves the gold counter in sight, the game-list bubble the make
// button, the market's bought-out stamps their rows' names; the settings' switches are alike; no
// text is drawn smaller than a line of a set height; and the notice about uninstalling is drawn
// only for the Android app. Where a picture lands comes from the runner's dump of the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "DesktopTestSupport.h"

namespace {

using desktoptest::PlacedSprite;

const std::filesystem::path kAssets = IRONVALE_ASSET_DIR;

struct Box {
    double left, bottom, right, top;
};

Box boxOf(const PlacedSprite& s) {
    return {s.centreX - s.width / 2, s.centreY - s.height / 2, s.centreX + s.width / 2, s.centreY + s.height / 2};
}

bool meet(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool isGoldCounter(const std::string& image) {
    // The coin, the digits and commas on the gold's row, and its unit in every language.
    return image == "ingame/gold.png" || image == "number/jum.png" || image.find("goldchar.png") != std::string::npos ||
           (image.rfind("number/", 0) == 0 && image.size() == std::string("number/0.png").size());
}

std::vector<PlacedSprite> spritesAfter(const std::string& script, const char* lang) {
    const desktoptest::ScratchDir scratch;
    const desktoptest::Result result = desktoptest::run({IRONVALE_SIM_PATH, "--start", "forge", "--time", "1000000",
                                                         "--lang", lang, scratch.write("script.txt", script).string()});
    if (result.status != 0) throw std::runtime_error("ironvale-sim failed: " + result.err);
    return desktoptest::placedSprites(result.dumps().back(), kAssets);
}

TEST(ReadableArt, TheTutorialMessageLeavesTheGoldCounterInSight) {
    for (const char* lang : {"ko", "ja", "en"}) {
        for (int step = 1; step <= 6; ++step) {
            SCOPED_TRACE(std::string(lang) + " step " + std::to_string(step));
            const std::vector<PlacedSprite> sprites = spritesAfter(
                "set savemygold 123456789\nset tutorialcnt " + std::to_string(step) + "\nrestart\nframes 5\ndump tree\n", lang);
            const PlacedSprite* message = nullptr;
            std::vector<Box> gold;
            for (const PlacedSprite& s : sprites) {
                if (s.image.find("tutorial" + std::to_string(step) + ".png") != std::string::npos) message = &s;
                if (isGoldCounter(s.image) && s.centreY > 880) gold.push_back(boxOf(s));
            }
            ASSERT_NE(message, nullptr) << "no tutorial message at this step";
            ASSERT_GE(gold.size(), 9u + 2u) << "the counter's nine digits and two commas";
            for (const Box& g : gold) EXPECT_FALSE(meet(boxOf(*message), g)) << message->image << " meets the gold at " << g.left;
        }
    }
}

// The game-list button of the back question and of the settings: not a pixel of it over the make button.
TEST(ReadableArt, TheGameListBubbleLeavesTheMakeButtonInSight) {
    const char* const openers[] = {"key 6\n", "tap 564 990\n"};  // the back key; the settings button
    for (const char* lang : {"ko", "ja", "en"}) {
        for (const char* opener : openers) {
            SCOPED_TRACE(std::string(lang) + " after " + opener);
            const std::vector<PlacedSprite> sprites =
                spritesAfter(std::string("set tutorialcnt 100\nrestart\nframes 10\n") + opener + "frames 30\ndump tree\n", lang);
            const PlacedSprite* bubble = nullptr;
            const PlacedSprite* make = nullptr;
            for (const PlacedSprite& s : sprites) {
                if (s.image.find("gamelist.png") != std::string::npos) bubble = &s;
                if (s.image.find("makebutton") != std::string::npos) make = &s;
            }
            ASSERT_NE(bubble, nullptr);
            ASSERT_NE(make, nullptr);
            const std::optional<desktoptest::Picture> picture = desktoptest::loadPicture(kAssets / bubble->image);
            ASSERT_TRUE(picture);
            const Box at = boxOf(*bubble), button = boxOf(*make);
            int over = 0;
            for (int y = 0; y < picture->height; ++y) {
                for (int x = 0; x < picture->width; ++x) {
                    if (picture->at(x, y).a == 0) continue;
                    const double designX = at.left + x + 0.5, designY = at.top - y - 0.5;  // rows run down
                    over += designX > button.left && designX < button.right && designY > button.bottom && designY < button.top;
                }
            }
            EXPECT_EQ(over, 0) << bubble->image << " covers the make button with that many pixels";
        }
    }
}

// The market's bought-out stamps (the late market has two rows bought out) cover no letter of
// their rows' names: under every pixel the stamp draws, the panel shows no ink of a name.
TEST(ReadableArt, TheBoughtOutStampsHideNoLetterOfTheirRowsNames) {
    const desktoptest::Rgba nameInk{70, 44, 24, 255};
    const std::string script = desktoptest::readFile(std::filesystem::path(IRONVALE_SOURCE_DIR) / "tools/screens/10-market-late.script");
    for (const char* lang : {"ko", "ja", "en"}) {
        SCOPED_TRACE(lang);
        const std::vector<PlacedSprite> sprites = spritesAfter(script + "dump tree\n", lang);
        const PlacedSprite* panel = nullptr;
        std::vector<const PlacedSprite*> stamps;
        for (const PlacedSprite& s : sprites) {
            if (s.image.find("marketpopup.png") != std::string::npos) panel = &s;
            if (s.image.find("buyend.png") != std::string::npos) stamps.push_back(&s);
        }
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(stamps.size(), 2u) << "the late market shows two rows bought out";
        const std::optional<desktoptest::Picture> panelPicture = desktoptest::loadPicture(kAssets / panel->image);
        ASSERT_TRUE(panelPicture);
        const Box panelBox = boxOf(*panel);
        for (const PlacedSprite* stamp : stamps) {
            const std::optional<desktoptest::Picture> stampPicture = desktoptest::loadPicture(kAssets / stamp->image);
            ASSERT_TRUE(stampPicture);
            const Box at = boxOf(*stamp);
            int hidden = 0;
            for (int y = 0; y < stampPicture->height; ++y) {
                for (int x = 0; x < stampPicture->width; ++x) {
                    if (stampPicture->at(x, y).a == 0) continue;
                    const int px = static_cast<int>(at.left - panelBox.left) + x;
                    const int py = static_cast<int>(panelBox.top - at.top) + y;  // rows run down
                    if (px < 0 || py < 0 || px >= panelPicture->width || py >= panelPicture->height) continue;
                    hidden += desktoptest::near(panelPicture->at(px, py), nameInk, 40);
                }
            }
            EXPECT_EQ(hidden, 0) << stamp->image << " at y " << at.bottom << " covers that many pixels of ink";
        }
    }
}

// The settings' four switches, each drawn switched off: their pills (the grey of an off switch,
// with its knob) are as tall and as wide on every one, however tall the switch's face is.
TEST(ReadableArt, EverySwitchOfTheSettingsHasThePillOfTheOthers) {
    const desktoptest::Rgba offGrey{120, 112, 104, 255};
    struct Extent {
        int width = 0, height = 0;
        bool operator==(const Extent&) const = default;
    };
    const auto pillOf = [&](const std::string& path) {
        const std::optional<desktoptest::Picture> picture = desktoptest::loadPicture(kAssets / path);
        if (!picture) throw std::runtime_error("cannot read " + path);
        int left = picture->width, right = -1, top = picture->height, bottom = -1;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                if (!desktoptest::near(picture->at(x, y), offGrey, 6)) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        return Extent{right - left + 1, bottom - top + 1};
    };
    const Extent first = pillOf("popup/backgroundoff.png");
    ASSERT_GT(first.height, 20) << "no pill found on the music switch";
    for (const char* cover : {"popup/effectoff.png", "popup/fullhpoff.png", "popup/hpwarningoff.png"}) {
        const Extent pill = pillOf(cover);
        EXPECT_TRUE(pill == first) << cover << ": a pill of " << pill.width << " x " << pill.height << ", the music's "
                                   << first.width << " x " << first.height;
    }
}

// A line of text at least 10 pixels high in a 450 x 800 window, where a design unit is 450/640 px.
TEST(ReadableArt, EveryTextIsAtLeastALineOfTenPixelsAt450By800) {
    constexpr double kPixelsPerUnit = 450.0 / 640.0;
    constexpr double kSmallestLine = 10.0;
    std::ifstream table(kAssets / "text-sizes.tsv");
    ASSERT_TRUE(table) << "the generator wrote no table of text sizes";
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file;
        double size = 0;
        std::getline(fields, file, '\t');
        fields >> size;
        EXPECT_GE(size * kPixelsPerUnit, kSmallestLine) << file;
        ++rows;
    }
    EXPECT_GT(rows, 0) << "the table lists no picture with text";
}

bool fullyTransparent(const std::filesystem::path& path) {
    const std::optional<desktoptest::Picture> picture = desktoptest::loadPicture(path);
    if (!picture) throw std::runtime_error("cannot read " + path.string());
    for (std::size_t i = 3; i < picture->rgba.size(); i += 4) {
        if (picture->rgba[i] != 0) return false;
    }
    return true;
}

// The desktop's set (the build's, also the web page's) leaves the notice out; the generator asked
// for the Android app's set draws it, from the same line of the manifest.
TEST(ReadableArt, TheUninstallNoticeIsDrawnForAndroidOnly) {
    const char* const variants[] = {"intro/datadelete.png", "intro/engdatadelete.png", "intro/japdatadelete.png"};
    for (const char* path : variants) {
        EXPECT_TRUE(fullyTransparent(kAssets / path)) << path << " shows something on the desktop, where nothing is uninstalled";
    }
    std::ifstream manifest(IRONVALE_MANIFEST);
    std::string line, header, notice;
    while (std::getline(manifest, line)) {
        if (line.rfind("file\t", 0) == 0) header = line;
        if (line.rfind("intro/datadelete.png\t", 0) == 0) notice = line;
    }
    ASSERT_FALSE(header.empty() || notice.empty()) << "the manifest's header or the notice's line is missing";
    const desktoptest::ScratchDir scratch;
    const std::filesystem::path oneLine = scratch.write("manifest.tsv", header + "\n" + notice + "\n");
    const desktoptest::Result result = desktoptest::run(
        {IRONVALE_ASSETGEN_PATH, "--manifest", oneLine.string(), "--weapons", IRONVALE_WEAPONS, "--out",
         scratch.path("android").string(), "--latin-bold", IRONVALE_TEST_FONT, "--cjk-bold", IRONVALE_TEST_FONT_CJK,
         "--platform", "android"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* path : variants) {
        EXPECT_FALSE(fullyTransparent(scratch.path("android") / path)) << path << " is empty in the Android app's set";
    }
}

}  // namespace
