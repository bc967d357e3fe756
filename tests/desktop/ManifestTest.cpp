// The asset manifest: its reader, and that it names every picture and sound the game names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include "Manifest.h"
#include "runner/Script.h"
#include "runner/Session.h"

namespace {

// The two weapons differ in shape, one tall (96 x 156) and one wide (100 x 50), so a test can tell
// which side limited a fit. parse() puts kHeader in front of the lines it is given and passes this
// table beside them, so a test writes only the rows it is about, with nine tab-separated fields in
// the header's order.
const char* const kWeapons =
    "level\twidth\theight\tko\ten\tja\n"
    "1\t96\t156\t단검\tDagger\t短剣\n"
    "2\t100\t50\t도끼\tAxe\t斧\n";
const char* const kHeader = "file\trange\tlang\tsize\tkind\tshows\tko\ten\tja\n";

assets::Manifest parse(const std::string& lines) { return assets::Manifest::parse(std::string(kHeader) + lines, kWeapons); }

// The first row gives two numbers in three languages, so six files; the book row gives two, the
// weapon row one and the sound one, which makes the ten expected below. Files are keyed by path,
// so two entries with the same path would lower that count.
TEST(Manifest, ExpandsLanguageVariantsRangesAndTheWeaponTable) {
    const assets::Manifest manifest = parse(
        "ingame/tip%i.png\t1-2\tkej\t60x30\tlabel\ta tip\t팁 {i}\tTip {i}\tヒント{i}\n"
        "book/c%i.png\t1-2\t-\t@weapon^50\tname\tname\t-\t{name}\t-\n"
        "weapon/w%i.png\t2-2\t-\t@weapon*2\tweapon\tbig\t-\t-\t-\n"
        "sound/x.mp3\t-\t-\t0.25s\tsound\tclick\t-\t-\t-\n");
    std::map<std::string, assets::AssetFile> byPath;
    for (const assets::AssetFile& file : manifest.files()) byPath[file.path] = file;

    ASSERT_EQ(byPath.size(), 10u);
    EXPECT_EQ(byPath.at("ingame/tip2.png").text, "팁 2");
    // The language prefix goes before the file name, not before the folder; the Korean file
    // carries none.
    EXPECT_EQ(byPath.at("ingame/engtip2.png").text, "Tip 2");
    EXPECT_EQ(byPath.at("ingame/japtip1.png").text, "ヒント1");
    EXPECT_EQ(byPath.at("ingame/japtip1.png").language, assets::Language::Japanese);
    EXPECT_EQ(byPath.at("book/c2.png").text, "Axe");
    // The taller side sets the scale: 50 / 156 of 96 is 30.77, which rounds to 31, while the
    // height becomes exactly 50.
    EXPECT_EQ(byPath.at("book/c1.png").width, 31);  // 96 x 156 fitted into 50 x 50
    EXPECT_EQ(byPath.at("book/c1.png").height, 50);
    // "@weapon*2" doubles row 2 of the weapon table, 100 x 50.
    EXPECT_EQ(byPath.at("weapon/w2.png").width, 200);
    EXPECT_EQ(byPath.at("weapon/w2.png").height, 100);
    EXPECT_DOUBLE_EQ(byPath.at("sound/x.mp3").seconds, 0.25);
}

TEST(Manifest, RefusesBrokenLinesNamingThem) {
    // Each why is a fragment the error message must contain, so a line refused for a different
    // reason fails too. The 1-40 range is refused because the weapon table has only two rows, and
    // the last case needs two lines, since neither is wrong alone.
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"ingame/a.png\t-\t-\t60x30\tlabel\tshort line\n", "fields"},
        {"ingame/a%i.png\t-\t-\t60x30\tlabel\tx\t-\t-\t-\n", "range"},
        {"ingame/a.png\t1-3\t-\t60x30\tlabel\tx\t-\t-\t-\n", "range"},
        {"ingame/a.png\t-\tfr\t60x30\tlabel\tx\t-\t-\t-\n", "lang"},
        {"ingame/a.png\t-\t-\tbig\tlabel\tx\t-\t-\t-\n", "size"},
        {"ingame/a.png\t-\t-\t0x30\tlabel\tx\t-\t-\t-\n", "size"},
        {"ingame/a.png\t-\tkej\t60x30\tlabel\tx\t가\tA\t-\n", "text"},
        {"ingame/a%i.png\t1-40\t-\t@weapon\tweapon\tx\t-\t-\t-\n", "weapon"},
        {"sound/a.mp3\t-\t-\t60x30\tsound\tx\t-\t-\t-\n", "length"},
        {"ingame/a.png\t-\t-\t6x3\tlabel\tx\t-\t-\t-\ningame/a.png\t-\t-\t6x3\tlabel\tx\t-\t-\t-\n", "twice"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.line);
            // Reached only if parse() did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const assets::ManifestError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
        }
    }
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

assets::Manifest projectManifest() { return assets::Manifest::load(IRONVALE_MANIFEST, IRONVALE_WEAPONS); }

// Every name the manifest gives, and the same names with their numbers taken out ("%i"), so that
// the game's patterns can be matched too.
struct Names {
    // The set answers exact lookups; the vector holds the same paths for the scan that matches a
    // pattern.
    std::set<std::string> files;
    std::vector<std::string> all;
};

Names manifestNames() {
    Names names;
    for (const assets::AssetFile& file : projectManifest().files()) {
        names.files.insert(file.path);
        names.all.push_back(file.path);
    }
    return names;
}

// Brings printf-style numbers to the manifest's "%i" form, then looks a plain name up exactly and
// matches a pattern as a regular expression. "ingameweapon/weapon%02d.png" becomes
// "ingameweapon/weapon[0-9]+\.png", which "ingameweapon/weapon2.png" fits. One fitting file is
// enough, so a gap in a numbered series goes unnoticed here.
bool named(const Names& names, const std::string& literal) {
    std::string pattern = literal;
    for (const char* format : {"%d", "%02d"}) {
        for (auto at = pattern.find(format); at != std::string::npos; at = pattern.find(format)) pattern.replace(at, std::string(format).size(), "%i");
    }
    if (pattern.find("%i") == std::string::npos) return names.files.count(pattern) != 0;
    // A pattern: some file of the manifest must fit it with a number in place of each %i.
    std::string expression;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%i") == 0) {
            expression += "[0-9]+";
            // Steps over the "i" of "%i"; the loop's own increment steps over the "%".
            ++i;
        } else if (std::string(".[]()*+?^$\\|{}").find(pattern[i]) != std::string::npos) {
            // Escaped, so that the dot before "png" matches only a dot.
            expression += std::string("\\") + pattern[i];
        } else {
            expression += pattern[i];
        }
    }
    const std::regex re(expression);
    for (const std::string& file : names.all) {
        // regex_match must cover the whole path, so a longer name that merely contains the pattern
        // does not count.
        if (std::regex_match(file, re)) return true;
    }
    return false;
}

// The game names pictures and sounds by string literals in its sources ("ingame/gold.png",
// "ingameweapon/weapon%i.png"); each must be a file, or a pattern of files, of the manifest.
TEST(ManifestCompleteness, NamesEveryFileTheGameSourcesName) {
    const Names names = manifestNames();
    // Group 1 is the path without its quotes. Only literals that start with one of these folders
    // are found, so a new asset folder has to be added here to be checked.
    const std::regex literal("\"((intro|ingame|ingameweapon|weapon|book|popup|number|sound)/[^\"\\s]*\\.(png|mp3))\"");
    std::size_t seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(IRONVALE_GAME_SOURCES)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readFile(entry.path());
        // The iterator points into text and literal, so both must outlive the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            ++seen;
            EXPECT_TRUE(named(names, (*it)[1].str())) << (*it)[1].str() << " (in " << entry.path().filename().string()
                                                      << ") is missing from assets/manifest.tsv";
        }
    }
    // Without a minimum, a search that finds nothing would pass. Repeated literals count each
    // time.
    EXPECT_GT(seen, 50u) << "the game's sources name hardly any file: is the search looking in the right place?";
}

// The same from the running game: every picture the screens show and every sound they play,
// over a tour of the forge and the popups it opens.
void collectImages(const nlohmann::json& node, std::set<std::string>& images) {
    if (node.contains("image") && node.at("image").is_string()) images.insert(node.at("image").get<std::string>());
    if (node.contains("children")) {
        for (const nlohmann::json& child : node.at("children")) collectImages(child, images);
    }
}

TEST(ManifestCompleteness, NamesEveryFileTheGameShowsOrPlaysOnATour) {
    // A tree dump shows only what is on screen at that moment, so each popup is dumped while it is
    // open, after some frames to let it appear, and before the key that follows. A new screen
    // needs its own dump here to be covered.
    const char* const tour =
        "frames 120\n"
        "tap 320 60\ntap 320 60\nframes 300\ndump tree\ndump log\n"
        "set tutorialcnt 100\nset savemygold 5000000\nset weapondata[0] 12\nset weapondata[1] 12\n"
        "restart\nframes 30\ndump tree\n"
        "tap 276 990\nframes 40\ndump tree\nkey 6\nframes 10\n"
        "tap 420 990\nframes 40\ndump tree\ntap 446 975\nframes 10\ndump tree\nkey 6\nframes 10\n"
        "tap 564 990\nframes 40\ndump tree\nkey 6\nframes 10\n"
        "key 6\nframes 10\ndump tree\nkey 6\nframes 10\n"
        "set bonustimecnt 1\nset bonuswhat 1\nrestart\nframes 200\ndump tree\nframes 300\ndump tree\ndump log\n";
    std::ostringstream dumps;
    runner::Options options;
    options.start = runner::Options::StartScene::Forge;
    options.startTime = 1700000000;
    options.language = 1;
    {
        // The session writes into dumps, which is declared outside this block and so outlives it;
        // the session is gone before the output is read.
        runner::Session session(options, dumps);
        session.run(runner::parseScript(tour));
    }
    std::set<std::string> images, sounds;
    std::istringstream lines(dumps.str());
    std::string line;
    while (std::getline(lines, line)) {
        // Every line of output must be one complete JSON document; anything else throws and fails
        // the test.
        const nlohmann::json dump = nlohmann::json::parse(line);
        if (dump.contains("scenes")) {
            for (const nlohmann::json& scene : dump.at("scenes")) collectImages(scene, images);
        }
        if (dump.contains("log")) {
            for (const nlohmann::json& event : dump.at("log")) {
                if (event.contains("file") && event.at("file").is_string()) sounds.insert(event.at("file").get<std::string>());
            }
        }
    }
    const Names names = manifestNames();
    // The running game reports finished names, so they are looked up exactly, with no pattern
    // matching. The sets make a missing file fail once, however often it was shown or played.
    for (const std::string& image : images) EXPECT_TRUE(names.files.count(image)) << image << " is shown but not in the manifest";
    for (const std::string& sound : sounds) EXPECT_TRUE(names.files.count(sound)) << sound << " is played but not in the manifest";
    EXPECT_GT(images.size(), 20u);
}

}  // namespace
