// The generated placeholder set: complete, of the sizes the manifest gives, real MP3s, text in
// each picture's language, and buttons drawn where the popups test for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

// ---- legibility: numbers against the bars under them ----

// The relative luminance of a colour and the contrast of two, as the web's accessibility
// guidelines define them; text wants at least 4.5 to 1.
double luminance(const Rgba& c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(const Rgba& a, const Rgba& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba over(const Rgba& top, const Rgba& under) {
    const double a = top.a / 255.0;
    const auto mix = [a](int t, int u) { return static_cast<int>(std::lround(t * a + u * (1 - a))); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

// The ink of a glyph: its commonest colour among the opaque pixels inside its rim (the pixels
// next to anything transparent are edges or an outline's outer ring, not the glyph's ink); for
// a glyph too thin to have an inside, among all its opaque pixels.
Rgba glyphInk(const Picture& glyph, int rim = 1) {
    const auto opaque = [&glyph](int x, int y) {
        return x >= 0 && y >= 0 && x < glyph.width && y < glyph.height && glyph.at(x, y).a >= 250;
    };
    std::map<int, std::pair<int, Rgba>> counts;  // by colour quantized to 16 levels a channel
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            bool inside = true;
            for (int dy = -rim; dy <= rim && inside; ++dy) {
                for (int dx = -rim; dx <= rim && inside; ++dx) inside = opaque(x + dx, y + dy);
            }
            if (!inside) continue;
            const Rgba c = glyph.at(x, y);
            auto& [count, colour] = counts[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)];
            if (count++ == 0) colour = c;
        }
    }
    std::pair<int, Rgba> best{0, {0, 0, 0, 0}};
    for (const auto& [key, entry] : counts) {
        if (entry.first > best.first) best = entry;
    }
    return best.first == 0 && rim > 0 ? glyphInk(glyph, 0) : best.second;
}

// A picture of the screen with its lower-left corner at (x, y), in the language's variant
// where it has one.
struct Layer {
    const char* picture;
    float x, y;
};

// What the screen shows at a point: the layers' colours there, bottom first, over black (the
// popups' backdrop).
Rgba screenAt(const std::vector<Layer>& layers, assets::Language language, float x, float y) {
    Rgba colour{0, 0, 0, 255};
    for (const Layer& layer : layers) {
        const std::string variant = assets::variantPath(layer.picture, language);
        static std::map<std::string, Picture> loaded;  // each picture read once
        const std::string path = std::filesystem::exists(kAssets / variant) ? variant : layer.picture;
        auto found = loaded.find(path);
        if (found == loaded.end()) found = loaded.emplace(path, load(path)).first;
        const Picture& picture = found->second;
        const int px = static_cast<int>(x - layer.x), py = static_cast<int>(picture.height - (y - layer.y));
        if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
        colour = over(picture.mean(px, py, 2), colour);
    }
    return colour;
}

// A point where digits stand: in every language, or where the English layout differs, only in
// English or only in Korean and Japanese.
enum Where { kAll, kEnglish, kAsian };
struct Spot {
    float x, y;
    Where where = kAll;
};

// Every number the game draws over a bar, with the pictures under it and points where its
// digits stand (screen coordinates; the market's level digits, prices and gold, the forge's
// gold, stamina and bonus seconds, the gold rising from the board, the gift's and the weapon
// information's gold). The separators are held to the same ink.
TEST(GeneratedAssets, NumbersStandOutFromTheBarsUnderThem) {
    const std::vector<Layer> forge = {{"ingame/background.png", 0, 0}};
    const std::vector<Layer> stamina = {{"ingame/background.png", 0, 0}, {"ingame/hpcolor.png", 12, 964}};
    const std::vector<Layer> market = {{"popup/marketpopup.png", 25, 45}};
    const std::vector<Layer> gift = {{"popup/avgoldpopup.png", 55, 380}};
    const std::vector<Layer> information = {{"book/bookbackground.png", 0, -22}, {"book/box.png", 20, 20}};
    const struct {
        const char* glyphs;  // %i: the ten digits
        const std::vector<Layer>& under;
        std::vector<Spot> points;  // the glyphs' lower-left corners, or their centres when centred
        bool centred = false;
    } cases[] = {
        {"number/%i.png", forge, {{414, 915}, {483, 915}, {552, 915}}},
        {"number/jum.png", forge, {{505, 915}, {435, 915}}},
        {"number/%i.png", stamina, {{141, 979}, {155, 979}, {161, 979}}},  // over the bar
        {"number/%i.png", forge, {{141, 979}, {155, 979}, {161, 979}}},    // and where it is empty
        {"number/%i.png", gift, {{253, 520}, {293, 520}, {362, 520}}},
        {"number/bonus%i.png", forge, {{162, 913}, {212, 913}}},
        {"number/get%i.png", forge, {{100, 300}, {320, 520}, {560, 800}}},
        {"number/market%i.png", market, {{414, 944}, {482, 944}, {550, 944},  // my gold
                                         {400, 834}, {464, 726}, {432, 618}, {464, 500},  // prices
                                         {54, 862, kAsian}, {111, 847, kEnglish}, {40, 721, kAsian}, {40, 757, kEnglish},
                                         {72, 616}, {40, 495},  // levels
                                         {541, 386}, {501, 278}}},  // countdowns
        {"popup/jum.png", market, {{515, 946}, {463, 946}, {429, 836}, {429, 728}, {429, 620}, {429, 502}}, true},
        {"number/%i.png", market, {{165, 284, kAsian}, {254, 284, kAsian}, {343, 284, kAsian},  // the gold offer
                                   {134, 336, kEnglish}, {294, 336, kEnglish}}},
        {"number/hammer%i.png", market, {{145, 572}, {165, 572}}, true},
        {"number/hammerplus.png", market, {{125, 572}}, true},
        {"number/b%i.png", information, {{534, 320}, {594, 320}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> glyphs;
        const std::string pattern = c.glyphs;
        const std::string::size_type at = pattern.find("%i");
        for (int digit = 0; digit <= (at == std::string::npos ? 0 : 9); ++digit) {
            glyphs.push_back(at == std::string::npos ? pattern : pattern.substr(0, at) + std::to_string(digit) + pattern.substr(at + 2));
        }
        for (const std::string& file : glyphs) {
            const Picture glyph = load(file);
            const Rgba ink = glyphInk(glyph);
            const float toMiddleX = c.centred ? 0 : glyph.width / 2.0f, toMiddleY = c.centred ? 0 : glyph.height / 2.0f;
            EXPECT_GT(ink.a, 0) << file << " has no ink";
            for (const assets::Language language : {assets::Language::Korean, assets::Language::English, assets::Language::Japanese}) {
                for (const auto& [x, y, where] : c.points) {
                    if (where == (language == assets::Language::English ? kAsian : kEnglish)) continue;
                    const Rgba bar = screenAt(c.under, language, x + toMiddleX, y + toMiddleY);
                    EXPECT_GE(contrast(ink, bar), 4.5) << file << " at (" << x << ", " << y << ") in language "
                                                       << static_cast<int>(language) << ": ink " << desktoptest::describe(ink)
                                                       << " on " << desktoptest::describe(bar);
                }
            }
        }
    }
}

// The measure itself, on colours whose contrast is known: black on white is 21, a colour on
// itself 1, and the guidelines' own example of mid grey on white just under 4.5.
TEST(GeneratedAssets, ContrastFollowsTheGuidelinesFormula) {
    EXPECT_NEAR(contrast({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({90, 60, 36, 255}, {90, 60, 36, 255}), 1.0, 1e-9);
    EXPECT_NEAR(contrast({119, 119, 119, 255}, {255, 255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(contrast({118, 118, 118, 255}, {255, 255, 255, 255}), 4.54, 0.01);
}

// ---- covers that replace what is under them ----

constexpr assets::Language kLanguages[] = {assets::Language::Korean, assets::Language::English, assets::Language::Japanese};

// The level locks of the market rows, the locked top buttons and the settings' off covers are
// opaque inside their rounded corners, so nothing of the label or switch under them shows.
TEST(GeneratedAssets, CoversAreOpaqueInsideTheirCorners) {
    for (const char* plain : {"popup/7level.png", "popup/10level.png", "ingame/closebutton.png", "popup/effectoff.png",
                              "popup/backgroundoff.png", "popup/fullhpoff.png", "popup/hpwarningoff.png"}) {
        for (const assets::Language language : kLanguages) {
            const std::string variant = assets::variantPath(plain, language);
            const std::string file = std::filesystem::exists(kAssets / variant) ? variant : plain;
            const Picture cover = load(file);
            int seeThrough = 0;
            for (int y = 3; y < cover.height - 3; ++y) {
                for (int x = 3; x < cover.width - 3; ++x) {
                    const bool corner = (x < 16 || x >= cover.width - 16) && (y < 16 || y >= cover.height - 16);
                    if (!corner && cover.at(x, y).a < 250) ++seeThrough;
                }
            }
            EXPECT_EQ(seeThrough, 0) << file << " lets the picture under it show through";
        }
    }
}

// Each off cover is the switch's own face switched off: where it lies on the settings panel
// its label reads as the panel's (the same pixels), and its pill does not (the panel's says on).
TEST(GeneratedAssets, OffCoversShowTheirSwitchesFaceSwitchedOff) {
    const struct {
        const char* cover;
        float x, yAboveLayout;
    } covers[] = {{"popup/effectoff.png", 327, 612}, {"popup/fullhpoff.png", 77, 452},
                  {"popup/hpwarningoff.png", 77, 332}, {"popup/backgroundoff.png", 77, 612}};
    const struct {
        const char* panel;
        float originY, layoutY;
    } panels[] = {{"popup/settingpopup1.png", 390, 80}, {"popup/settingpopup2.png", 320, 130}};
    for (const auto& p : panels) {
        for (const auto& c : covers) {
            for (const assets::Language language : kLanguages) {
                const Picture panel = load(assets::variantPath(p.panel, language));
                const Picture cover = load(assets::variantPath(c.cover, language));
                // The cover's pixel (x, y) lies over the panel's (x + dx, y + dy).
                const int dx = static_cast<int>(c.x - 55);
                const int dy = static_cast<int>(panel.height - (p.layoutY + c.yAboveLayout - p.originY)) - cover.height;
                const auto difference = [&](int y0, int y1) {
                    long sum = 0, n = 0;
                    for (int y = y0; y < y1; ++y) {
                        for (int x = 4; x < cover.width - 4; ++x) {
                            const Rgba a = cover.at(x, y), b = panel.at(x + dx, y + dy);
                            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), ++n;
                        }
                    }
                    return static_cast<double>(sum) / static_cast<double>(3 * n);
                };
                const int split = cover.height - 63;  // the label above, the pill in a band as tall on every switch
                const std::string what = std::string(c.cover) + " on " + p.panel + " in language " + std::to_string(static_cast<int>(language));
                EXPECT_LT(difference(4, split - 4), 2.0) << what << ": the label differs from the switch's";
                EXPECT_GT(difference(split + 4, cover.height - 4), 8.0) << what << ": the pill reads as the panel's";
            }
        }
    }
}

// ---- weapons a player tells apart ----

// Neighbouring levels, as the book shows them (in boxes of one size), differ in their outline
// or in their colour: no two are the same sword in another shade.
TEST(GeneratedAssets, NeighbouringWeaponsDifferInShapeOrColour) {
    const auto meanColour = [](const Picture& p) {
        double r = 0, g = 0, b = 0, n = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const Rgba c = p.at(x, y);
                if (c.a < 200) continue;
                r += c.r, g += c.g, b += c.b, ++n;
            }
        }
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    for (int level = 1; level < 33; ++level) {
        const Picture a = load("book/" + std::to_string(level) + ".png");
        const Picture b = load("book/" + std::to_string(level + 1) + ".png");
        // The outlines' overlap, both centred in the same box.
        const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
        long both = 0, either = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int ax = x - (w - a.width) / 2, ay = y - (h - a.height) / 2;
                const int bx = x - (w - b.width) / 2, by = y - (h - b.height) / 2;
                const bool inA = ax >= 0 && ay >= 0 && ax < a.width && ay < a.height && a.at(ax, ay).a >= 128;
                const bool inB = bx >= 0 && by >= 0 && bx < b.width && by < b.height && b.at(bx, by).a >= 128;
                both += inA && inB;
                either += inA || inB;
            }
        }
        const double overlap = static_cast<double>(both) / static_cast<double>(std::max(either, 1L));
        const auto ca = meanColour(a), cb = meanColour(b);
        const double colourDistance = std::sqrt((ca[0] - cb[0]) * (ca[0] - cb[0]) + (ca[1] - cb[1]) * (ca[1] - cb[1]) +
                                                (ca[2] - cb[2]) * (ca[2] - cb[2]));
        EXPECT_TRUE(overlap < 0.8 || colourDistance > 40) << "levels " << level << " and " << level + 1 << ": outlines overlap "
                                                          << overlap << ", colours " << colourDistance << " apart";
    }
}

// ---- separators between their digits ----

// The columns and rows (from the bottom) that a picture's ink covers.
struct InkBox {
    int left = 1 << 20, right = -(1 << 20), bottom = 1 << 20, top = -(1 << 20);
};

InkBox inkBox(const Picture& p) {
    InkBox box;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y).a < 128) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, p.height - 1 - y), box.top = std::max(box.top, p.height - 1 - y);
        }
    }
    return box;
}

// The market writes its gold and prices by their digits' lower-left corners, 16 units a digit,
// 4 more between groups of three, with a separator centred 35 units right of the thousands'
// corner and 2 above the digits' lower edge. The separator's ink falls between the hundreds
// and the thousands, clear of both, and rests on the digits' baseline (a separator under it
// reads as a stray dot).
TEST(GeneratedAssets, MarketSeparatorStandsInTheGapOnTheBaseline) {
    const float onesX = 550, digitY = 944, pitch = 16, gap = 4, commaX = 515, commaY = 946;
    const Picture comma = load("popup/jum.png");
    const InkBox c = inkBox(comma);
    const float commaLeft = commaX - comma.width / 2.0f, commaBottom = commaY - comma.height / 2.0f;
    for (int digit = 0; digit <= 9; ++digit) {
        const Picture glyph = load("number/market" + std::to_string(digit) + ".png");
        const InkBox g = inkBox(glyph);
        const float hundredsLeft = onesX - 2 * pitch;
        const float thousandsLeft = onesX - 3 * pitch - gap;
        const float digitBottom = digitY;
        EXPECT_GT(commaLeft + c.left, thousandsLeft + g.right) << "the separator touches a thousands " << digit;
        EXPECT_LT(commaLeft + c.right, hundredsLeft + g.left) << "the separator touches a hundreds " << digit;
        const float baseline = digitBottom + g.bottom, middle = digitBottom + (g.bottom + g.top) / 2.0f;
        EXPECT_LT(commaBottom + c.top, middle) << "the separator reaches above the middle of a " << digit;
        EXPECT_NEAR(commaBottom + c.bottom, baseline, 4.0f) << "the separator is off the baseline of a " << digit;
    }
}

}  // namespace
