// `ironvale --screenshot`: the real renderer draws what the runner's dump tree says, where it
// says. For every sprite of the running scene that nothing covers, the screenshot shows the
// generated picture's own colour at a solid spot of that picture.

#include <gtest/gtest.h>

#include <cmath>

#include "DesktopTestSupport.h"

namespace {

using desktoptest::PlacedSprite;
using desktoptest::Picture;
using desktoptest::Rgba;

const std::filesystem::path kAssets = IRONVALE_ASSET_DIR;
constexpr int kWidth = 450, kHeight = 800;  // ratio 1.78: the design is 640 x 1136
constexpr double kDesignW = 640, kDesignH = 1136;

struct Shot {
    Picture picture;
    std::vector<PlacedSprite> sprites;
    nlohmann::json tree;
};

Shot screenshot(const std::string& script, const std::vector<std::string>& extra = {}) {
    const desktoptest::ScratchDir scratch;
    std::vector<std::string> args = {IRONVALE_DESKTOP_PATH, "--screenshot", scratch.path("shot.png").string(), "--script",
                                     scratch.write("script.txt", script).string(), "--start", "forge", "--time",
                                     "1700000000", "--window", "450x800"};
    args.insert(args.end(), extra.begin(), extra.end());
    const desktoptest::Result result = desktoptest::run(args);
    if (result.status != 0) throw std::runtime_error("ironvale --screenshot failed: " + result.err);
    const std::vector<nlohmann::json> dumps = result.dumps();
    if (dumps.empty()) throw std::runtime_error("the script printed no dump tree");
    Shot shot;
    shot.sprites = desktoptest::placedSprites(dumps.back(), kAssets);
    shot.tree = dumps.back();
    const std::optional<Picture> picture = desktoptest::loadPicture(scratch.path("shot.png"));
    if (!picture) throw std::runtime_error("no screenshot was written");
    shot.picture = *picture;
    return shot;
}

// Checks every sprite it can: returns the pictures checked.
std::vector<std::string> checkColours(const Shot& shot) {
    EXPECT_EQ(shot.picture.width, kWidth);
    EXPECT_EQ(shot.picture.height, kHeight);
    std::vector<std::string> checked;
    for (const PlacedSprite& s : shot.sprites) {
        // Whole-pixel checks need a sprite of some size, fully opaque and not turned.
        if (s.opacity != 255 || s.rotation != 0 || s.width < 14 || s.height < 14) continue;
        const std::optional<Picture> source = desktoptest::loadPicture(kAssets / s.image);
        if (!source) continue;
        const double scale = s.width / source->width;
        const int radius = std::max(2, static_cast<int>(std::ceil(3 / scale)));
        int px = 0, py = 0;
        if (!desktoptest::solidSpot(*source, radius, &px, &py)) continue;
        // That spot in design units (the picture's rows run down, y up), mirrored if the sprite is.
        const double fx = (px + 0.5) / source->width;
        const double x = s.centreX + ((s.flipX ? 1 - fx : fx) - 0.5) * s.width;
        const double y = s.centreY + (0.5 - (py + 0.5) / source->height) * s.height;
        if (x < 2 || y < 2 || x > kDesignW - 2 || y > kDesignH - 2) continue;
        if (desktoptest::coveredLater(shot.sprites, s, x, y)) continue;
        int wx = 0, wy = 0;
        desktoptest::designToPixel(x, y, kDesignW, kDesignH, kWidth, kHeight, &wx, &wy);
        const Rgba expected = source->mean(px, py, radius);
        const Rgba seen = shot.picture.mean(wx, wy, 1);
        EXPECT_TRUE(desktoptest::near(seen, expected, 32))
            << s.image << " at design (" << x << ", " << y << "): expected " << desktoptest::describe(expected) << ", drawn "
            << desktoptest::describe(seen);
        checked.push_back(s.image);
    }
    return checked;
}

bool contains(const std::vector<std::string>& list, const std::string& prefix) {
    for (const std::string& item : list) {
        if (item.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(Screenshot, ForgeAtStartShowsItsPicturesWhereTheTreeSaysInEachLanguage) {
    for (const char* lang : {"en", "ko", "ja"}) {
        const Shot shot = screenshot("frames 30\ndump tree\n", {"--lang", lang});
        const std::vector<std::string> checked = checkColours(shot);
        const std::string l = lang;
        const std::string prefix = l == "ko" ? "" : (l == "ja" ? "jap" : "eng");
        EXPECT_TRUE(contains(checked, "ingame/" + prefix + "background.png")) << lang;
        EXPECT_TRUE(contains(checked, "ingame/" + prefix + "makebutton1.png")) << lang;
        EXPECT_TRUE(contains(checked, "ingame/" + prefix + "tutorial1.png")) << lang;
        EXPECT_GE(checked.size(), 6u) << lang;
    }
}

// A board of weapons of several levels, made earlier and by hammer, with gold to spare.
const std::string kBoard =
    "set tutorialcnt 100\nset savemygold 1234567\nset markethpfull 5\n"
    "set weapondata[0] 3\nset weapondata[1] 9\nset weapondata[2] 17\nset weapondata[3] 24\nset weapondata[4] 31\n"
    "restart\nframes 20\ntap 320 60\ntap 320 60\nframes 320\n";

TEST(Screenshot, MidGameBoardIsDrawnWhereTheTreeSays) {
    const Shot onBoard = screenshot(kBoard + "dump tree\n");
    const std::vector<std::string> checked = checkColours(onBoard);
    int weapons = 0;
    for (const std::string& image : checked) weapons += image.rfind("ingameweapon/", 0) == 0 ? 1 : 0;
    EXPECT_GE(weapons, 4) << "most of the board's weapons should be in plain sight";
}

TEST(Screenshot, MarketIsDrawnWhereTheTreeSays) {
    const Shot market = screenshot(kBoard + "tap 276 990\nframes 40\ndump tree\n");
    ASSERT_TRUE(desktoptest::hasNodeOfType(market.tree, "MarketPopup")) << "the market button opens the market";
    const std::vector<std::string> checked = checkColours(market);
    EXPECT_TRUE(contains(checked, "popup/engmarketpopup.png"));
    EXPECT_FALSE(contains(checked, "ingame/engbackground.png")) << "the market's backdrop covers the forge";
}

}  // namespace

// A picture drawn off-screen needs neither a window nor sound nor fonts: the program loads none of
// SDL2's libraries (nor the sound servers' and font engines' they link), as the dynamic loader
// itself reports.
TEST(Screenshot, LoadsNoLibraryOfTheWindowTheSoundOrTheFonts) {
    const desktoptest::ScratchDir scratch;
    const desktoptest::Result result =
        desktoptest::run({IRONVALE_DESKTOP_PATH, "--screenshot", scratch.path("shot.png").string(), "--script",
                          scratch.write("script.txt", "frames 1\n").string()},
                         {{"LD_DEBUG", "files"}});
    ASSERT_EQ(result.status, 0) << result.err;
    // The loader's report is there: the drawing libraries are in it.
    ASSERT_NE(result.err.find("file=libEGL.so.1"), std::string::npos) << result.err.substr(0, 2000);
    for (const char* library : {"file=libSDL2", "file=libpulse", "file=libasound", "file=libfreetype", "file=libX11.so"}) {
        EXPECT_EQ(result.err.find(library), std::string::npos) << library << " was loaded";
    }
}
