// The generated placeholder set: complete, of the sizes the manifest gives, real MP3s, text in
// each picture's language, and buttons drawn where the popups test for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DesktopTestSupport.h"
#include "Manifest.h"

namespace {

using desktoptest::Picture;
using desktoptest::Rgba;

const std::filesystem::path kAssets = IRONVALE_ASSET_DIR;

Picture load(const std::string& path) {
    const std::optional<Picture> picture = desktoptest::loadPicture(kAssets / path);
    if (!picture) throw std::runtime_error("cannot read " + path);
    return *picture;
}

// An MP3 stream: an ID3 tag or a frame sync (11 set bits) at the start.
bool looksLikeMp3(const std::string& bytes) {
    if (bytes.size() < 4) return false;
    if (bytes.compare(0, 3, "ID3") == 0) return true;
    return static_cast<unsigned char>(bytes[0]) == 0xFF && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

TEST(GeneratedAssets, EveryFileOfTheManifestExistsWithItsSize) {
    const assets::Manifest manifest = assets::Manifest::load(IRONVALE_MANIFEST, IRONVALE_WEAPONS);
    std::size_t pictures = 0;
    for (const assets::AssetFile& file : manifest.files()) {
        const std::filesystem::path path = kAssets / file.path;
        ASSERT_TRUE(std::filesystem::exists(path)) << file.path << " was not generated";
        if (file.entry->isSound()) {
            const std::string bytes = desktoptest::readFile(path);
            EXPECT_TRUE(looksLikeMp3(bytes)) << file.path << " is no MP3";
            // 96 kbit/s: 12 kB a second, give or take the encoder's padding.
            EXPECT_GT(bytes.size(), static_cast<std::size_t>(file.seconds * 12000 * 0.8)) << file.path;
            continue;
        }
        const Picture picture = load(file.path);
        EXPECT_EQ(picture.width, file.width) << file.path;
        EXPECT_EQ(picture.height, file.height) << file.path;
        ++pictures;
    }
    EXPECT_GT(pictures, 700u);
}

// The language variants carry different text, so they are different pictures; the pictures
// without text are the same whatever the language.
TEST(GeneratedAssets, LanguageVariantsDifferInTheirText) {
    for (const char* plain : {"ingame/tutorial1.png", "popup/marketpopup.png", "book/c7.png", "intro/storychar2.png"}) {
        const std::string korean = desktoptest::readFile(kAssets / plain);
        const std::string english = desktoptest::readFile(kAssets / assets::variantPath(plain, assets::Language::English));
        const std::string japanese = desktoptest::readFile(kAssets / assets::variantPath(plain, assets::Language::Japanese));
        EXPECT_NE(korean, english) << plain;
        EXPECT_NE(korean, japanese) << plain;
        EXPECT_NE(english, japanese) << plain;
    }
}

// The colour inside a button of a panel, at a screen point, for a panel whose lower-left corner
// sits at (originX, originY).
Rgba atScreen(const Picture& panel, float originX, float originY, float x, float y) {
    return panel.mean(static_cast<int>(x - originX), static_cast<int>(panel.height - (y - originY)), 2);
}

bool isButtonColour(const Rgba& c) { return c.a > 200 && (c.g > c.r + 40 || c.b > c.r + 40 || (c.b > c.g + 40 && c.r > c.g + 20)); }
bool isCloseRed(const Rgba& c) { return c.a > 200 && c.r > 180 && c.g < 90 && c.b < 90; }

// Each row button of the market sits at x 493-593 over the row's y bounds; the close button at
// 569-635 x 944-1010. Their middles show a button, the panel between them shows none.
TEST(GeneratedAssets, MarketButtonsAreDrawnOverTheirHitRectangles) {
    const float bottoms[8] = {845, 737, 629, 516, 415, 307, 187, 79};
    for (const char* file : {"popup/marketpopup.png", "popup/engmarketpopup.png", "popup/japmarketpopup.png"}) {
        const Picture panel = load(file);
        for (const float b : bottoms) {
            EXPECT_TRUE(isButtonColour(atScreen(panel, 25, 45, 499, b + 28))) << file << " row at " << b << ": "
                                                                              << desktoptest::describe(atScreen(panel, 25, 45, 499, b + 28));
            EXPECT_TRUE(isButtonColour(atScreen(panel, 25, 45, 587, b + 10))) << file << " row at " << b;
            EXPECT_FALSE(isButtonColour(atScreen(panel, 25, 45, 480, b + 28))) << file << " left of the row at " << b;
            EXPECT_FALSE(isButtonColour(atScreen(panel, 25, 45, 543, b - 12))) << file << " under the row at " << b;
        }
        EXPECT_TRUE(isCloseRed(atScreen(panel, 25, 45, 602, 995))) << file;
    }
}

TEST(GeneratedAssets, PopupCloseAndActionButtonsAreWhereTheyAreTested) {
    const struct {
        const char* file;
        float originX, originY;
        float x, y;  // the close button's red, above its cross, on screen (popup coordinates for the book)
    } closes[] = {
        {"popup/settingpopup1.png", 55, 390, 572, 859},        // 539-605 x 808-874
        {"popup/settingpopup2.png", 55, 320, 572, 909},        // 539-605 x 858-924
        {"ingame/bonustutorialpopup.png", 55, 358, 572, 682},  // 539-605 x 631-697
        {"ingame/endpopup.png", 55, 431, 572, 746},            // 539-605 x 695-761
        {"book/bookpopup.png", 25, 26, 602, 1015},              // 569-635 x 964-1030
    };
    for (const auto& c : closes) {
        const Picture panel = load(c.file);
        EXPECT_TRUE(isCloseRed(atScreen(panel, c.originX, c.originY, c.x, c.y))) << c.file;
        EXPECT_FALSE(isCloseRed(atScreen(panel, c.originX, c.originY, c.x - 60, c.y))) << c.file;
    }
    // The exit button (270-370 x 463-519) and the take button of the gold gift (252-388 x 402-470).
    const Picture end = load("ingame/endpopup.png");
    const Rgba exit = atScreen(end, 55, 431, 280, 470);
    EXPECT_TRUE(exit.r > 150 && exit.g < 110) << desktoptest::describe(exit);
    const Picture gift = load("popup/avgoldpopup.png");
    EXPECT_TRUE(isButtonColour(atScreen(gift, 55, 380, 262, 412)));
    EXPECT_FALSE(isButtonColour(atScreen(gift, 55, 380, 240, 436)));
}

// The forge's painted buttons lie under their rectangles: market 208-344, book 352-488,
// settings 496-632, all y 960-1028.
TEST(GeneratedAssets, ForgeBackgroundPaintsTheTopButtons) {
    for (const char* file : {"ingame/background.png", "ingame/engbackground.png", "ingame/japbackground.png"}) {
        const Picture background = load(file);
        for (const float x0 : {208.0f, 352.0f, 496.0f}) {
            EXPECT_TRUE(isButtonColour(atScreen(background, 0, 0, x0 + 8, 970))) << file << " at " << x0;
            EXPECT_FALSE(isButtonColour(atScreen(background, 0, 0, x0 + 8, 945))) << file << " under " << x0;
        }
    }
}

}  // namespace
