// The collection book played through the runner: the forge's book button, the weapon page with
// its cards, markers and scrolling, the hammer page, the weapon information scene and the
// closings that count towards the full-screen advertisement. Every fact is read from the dumps.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ForgePlay.h"
#include "SimHarness.h"

namespace {

using nlohmann::json;
using simtest::findNode;
using simtest::isOnTop;
using simtest::logHas;
using simtest::Play;
using simtest::storeValue;

// Cards are indexed from 0 in this code but weapons are numbered from 1, so card 32 is weapon 33,
// the last one.
constexpr int kCards = 33;
const std::vector<std::string> kOptions{"--start", "forge", "--time", "1000000"};

// Builds a store key such as newweapondata[4]; the index counts from 0, so that key belongs to
// weapon 5.
std::string indexed(const char* family, int index) { return std::string(family) + "[" + std::to_string(index) + "]"; }
// Gives six decimals, so 601 goes into a script as 601.000000. The y positions passed through here
// can have a fraction.
std::string number(float value) { return std::to_string(value); }
// Puts n in place of the first %i: book/%i.png with 7 becomes book/7.png. The format must contain
// %i, because the result of the search is used unchecked.
std::string picture(const std::string& format, int n) {
    const std::size_t at = format.find("%i");
    return format.substr(0, at) + std::to_string(n) + format.substr(at + 2);
}

// A forge past its tutorial, rebuilt from the store after the given `set` lines.
void startForge(Play& play, const std::string& sets) {
    // The text of `sets` is pasted in front of the restart command, so it must be empty or end
    // with a line break. The lines have to come before the restart, since the forge is rebuilt
    // from what the store holds then.
    play.run("frames 5\nset tutorialcnt 100\n" + sets + "restart\nframes 2\n");
}

// Opens the book from the forge and checks where it is placed. The fatal assertion leaves just
// this helper: when the book does not open, the calling test still runs on.
void openBook(Play& play) {
    play.run("tap 420 994\n");
    const json scenes = play.dumpTree();
    const json* const book = findNode(scenes, "BookPopup");
    ASSERT_NE(book, nullptr) << "the book button opens the book";
    // The book lies 5 units low; cardScreenY subtracts the same 5.
    EXPECT_EQ(book->at("pos"), json::parse("[0.0, -5.0]"));
    EXPECT_EQ(book->at("z"), 1000);
}

// --- the weapon page, as the dump shows it ---

struct Card {
    // Picture paths as the dump gives them. An unknown weapon has placeholder pictures here, not
    // empty strings.
    std::string background, weapon, name;
    bool marked = false;
};

// Returns a reference into `scenes`, so the caller's tree must outlive its use. If the page or its
// view is missing, the failure is recorded and a static empty container at (0, 0) is returned,
// which lets callers read children and position without a null check.
const json& listContainer(const json& scenes) {
    const json* const page = findNode(scenes, "BookWeaponInventory");
    EXPECT_NE(page, nullptr);
    const json* const view = page == nullptr ? nullptr : findNode(*page, "ScrollView");
    EXPECT_NE(view, nullptr);
    static const json none = json::parse(R"({"children": [], "pos": [0, 0]})");
    return view == nullptr ? none : view->at("children").at(0);
}

// The list's vertical position. It is -1711 with the first row at the top and grows as the list is
// pushed up to show later rows; a stroke of 400 units upwards makes it about -1311.
float listOffset(const json& scenes) { return listContainer(scenes).at("pos")[1].get<float>(); }

// The container holds the card backgrounds (z 1), each card's picture and name (z 2), the press
// cover (z 3) and the markers (z 10), each in card order.
std::vector<Card> cards(const json& scenes) {
    // The result has its full length from the start, so tests can index any card even when the
    // dump holds too few children; the three counts below then report the shortage.
    std::vector<Card> found(kCards);
    int backgrounds = 0, texts = 0, markers = 0;
    for (const json& child : listContainer(scenes).at("children")) {
        const int z = child.at("z");
        if (z == 1 && backgrounds < kCards) found[backgrounds++].background = child.at("image");
        if (z == 2 && texts < 2 * kCards) {
            // Picture and name of a card follow each other, so halving the running count gives the
            // card: count 6 is the picture of card 3 and count 7 its name.
            Card& card = found[texts / 2];
            (texts % 2 == 0 ? card.weapon : card.name) = child.at("image");
            ++texts;
        }
        // Hidden markers are in the dump too. They must be counted like the shown ones, or the
        // later markers would be matched to the wrong cards.
        if (z == 10 && markers < kCards) found[markers++].marked = child.at("visible");
    }
    EXPECT_EQ(backgrounds, kCards);
    EXPECT_EQ(texts, 2 * kCards);
    EXPECT_EQ(markers, kCards);
    return found;
}

// The markers of the first `count` cards, cut from the full list so that expectations stay short.
// Going through cards() also checks the number of children again.
std::vector<bool> markers(const json& scenes, int count) {
    std::vector<bool> shown;
    for (const Card& card : cards(scenes)) shown.push_back(card.marked);
    shown.resize(static_cast<std::size_t>(count));
    return shown;
}

// Where card k sits on the screen, for the list scrolled to `offset`: its container rectangle is
// (14 + 184 column, 2433 - 238 row, 170, 170), the list is at (37, 37) of a book 5 units low.
float cardScreenX(int card) { return static_cast<float>(14 + 184 * (card % 3) + 37 + 85); }
// The centre of the card: 85 is half its side of 170. Card 4 is in row 1, so with the list at
// -1711 it lies at 2195 - 1711 + 37 - 5 + 85 = 601, the height at which the gestures below press
// it.
float cardScreenY(int card, float offset) {
    return static_cast<float>(2433 - 238 * (card / 3)) + offset + 37.0f - 5.0f + 85.0f;
}

// Scrolls the list with strokes of the finger (held still before letting go, so nothing coasts)
// until card k is well inside the viewport.
void scrollToCard(Play& play, int card) {
    // The position is read from a new dump before every stroke, so the loop corrects itself when a
    // stroke moved the list less than asked. The card must be in place by the eighth look, as
    // nothing is checked after the last stroke.
    for (int stroke = 0; stroke < 8; ++stroke) {
        const float y = cardScreenY(card, listOffset(play.dumpTree()));
        // At 850 the card's upper edge is at 935, just below the viewport's edge at 938, so the
        // whole upper half can be touched.
        if (y >= 100.0f && y <= 850.0f) return;
        // The distance from the card to height 480, at most 400 per stroke. From the top of the
        // list card 13 lies at -113: the distance of 593 is cut to 400, and one stroke brings the
        // card to about 287.
        const float way = std::clamp(480.0f - y, -400.0f, 400.0f);
        // Upward strokes start at 300 and downward ones at 700, which keeps the finger between 300
        // and 700 for any distance the clamp lets through.
        const float from = way > 0 ? 300.0f : 700.0f;
        play.run("down 320 " + number(from) + "\nmove 320 " + number(from + way / 2) + "\nmove 320 " +
                 number(from + way) + "\nframes 30\nup 320 " + number(from + way) + "\nframes 90\n");
    }
    // This does not end the test; the caller goes on and taps where the card would be.
    ADD_FAILURE() << "card " << card << " never came into view";
}

// Reads the offset anew, so the tap follows the list wherever it has been scrolled. It does not
// scroll by itself: a card outside the viewport needs scrollToCard first.
void tapCard(Play& play, int card) {
    const float offset = listOffset(play.dumpTree());
    play.run("tap " + number(cardScreenX(card)) + " " + number(cardScreenY(card, offset)) + "\n");
}

// Exactly two scenes: the forge, which holds the book, and the information scene over it. Once
// that is closed the count is back to 1, which the tests use as the sign of closing.
bool informationOnTop(const json& scenes) { return scenes.size() == 2 && isOnTop(scenes, "BookInformationPopup"); }

// The forge's red marker on its book button (the market's has the same picture at x 204).
bool forgeBookMarker(const json& scenes) {
    // The position is needed besides the picture, since the picture alone would also match the
    // market's marker. A missing marker is reported as a failure, so that an expected false cannot
    // pass because the node is gone.
    const json* const forge = findNode(scenes, "GameScene");
    if (forge == nullptr) return false;
    for (const json& child : forge->at("children")) {
        if (child["image"] == "ingame/newweapon.png" && child["pos"][0] == 348) return child["visible"];
    }
    ADD_FAILURE() << "no book marker on the forge";
    return false;
}

// A sprite among a node's own children, by picture.
const json* childShowing(const json& node, const std::string& image) {
    // Looks one level deep and returns the first match, or null. The pointer leads into the
    // caller's tree, so it is valid no longer than that tree; a child whose image is not a string
    // simply does not match.
    for (const json& child : node.at("children")) {
        if (child["image"] == image) return &child;
    }
    return nullptr;
}

// Counts the log entries that equal this object as a whole, so an entry with a further field would
// not be counted. Reading the log empties it, which is why tests call dumpLog and drop the result
// just before the action they measure.
int effects(const json& log, const std::string& file) {
    const json event = {{"audio", "playEffect"}, {"file", file}};
    return static_cast<int>(std::count(log.begin(), log.end(), event));
}

// ---------------------------------------------------------------------------------------------

TEST(Book, CardsAreKnownUpToTheBestWeaponOnTheAnvil) {
    struct Case {
        std::string sets;
        int best;
    };
    // The best level counts wherever it lies: in the third case the 5 is in slot 3 with a 2 after
    // it. Each case has a game of its own, so nothing carries over.
    for (const Case& c : {Case{"", 0},  // an empty anvil: not even the first card is known
                          Case{"set weapondata[0] 1\n", 1},
                          Case{"set weapondata[3] 5\nset weapondata[4] 2\n", 5},
                          Case{"set weapondata[0] 3\nset weapondata[1] 10000\n", 3},  // a hammer at work
                          Case{"set weapondata[9] 33\n", 33}}) {
        SCOPED_TRACE("best level " + std::to_string(c.best));
        Play play(kOptions);
        startForge(play, c.sets);
        openBook(play);
        const std::vector<Card> shown = cards(play.dumpTree());
        for (int k = 0; k < kCards; ++k) {
            // Weapon numbers start at 1, so with a best level of 5 the cards at index 0 to 4 are
            // known and index 5 is the first placeholder.
            const int n = k + 1;
            if (n <= c.best) {
                EXPECT_EQ(shown[k].background, "book/bookbutton.png") << n;
                EXPECT_EQ(shown[k].weapon, picture("book/%i.png", n)) << n;
                EXPECT_EQ(shown[k].name, picture("book/engc%i.png", n)) << n;
            } else {
                EXPECT_EQ(shown[k].background, "book/bookbutton2.png") << n;
                EXPECT_EQ(shown[k].weapon, "book/m.png") << n;
                EXPECT_EQ(shown[k].name, "book/cm.png") << n;
            }
        }
        // The first placeholder is no button.
        if (c.best < kCards) {
            play.dumpLog();
            // Index c.best is weapon c.best + 1, the first unknown one. One scene, an untouched
            // bookweapon and no sound together show that the tap was not taken.
            tapCard(play, c.best);
            EXPECT_EQ(play.dumpTree().size(), 1u);
            EXPECT_EQ(storeValue(play.dumpStore(), "bookweapon"), 0);
            EXPECT_EQ(effects(play.dumpLog(), "sound/bookbutton.mp3"), 0);
        }
        // The best one opens.
        if (c.best >= 1 && c.best <= 6) {
            // The limit of 6 in the condition keeps to the first two rows, which can be tapped
            // without scrolling; weapon 33 would have to be scrolled to.
            tapCard(play, c.best - 1);
            EXPECT_TRUE(informationOnTop(play.dumpTree()));
            EXPECT_EQ(storeValue(play.dumpStore(), "bookweapon"), c.best);
        }
    }
}

// States in newweapondata: 1 shows the marker, 2 (seen) and 0 (not reached) hide it. The 7 in slot
// 4 is none of these and starts hidden, because a new page has nothing shown before.
TEST(Book, MarkersShowNewWeaponsUntilTheyAreLookedAt) {
    Play play(kOptions);
    startForge(play,
               "set weapondata[0] 5\nset newweapondata[0] 1\nset newweapondata[1] 2\nset newweapondata[2] 1\n"
               "set newweapondata[3] 0\nset newweapondata[4] 7\n");
    EXPECT_TRUE(forgeBookMarker(play.dumpTree()));
    openBook(play);
    EXPECT_EQ(markers(play.dumpTree(), 6), (std::vector<bool>{true, false, true, false, false, false}));

    // Looking at weapon 3: its state becomes 2 and the forge is told to look at its marker again.
    play.dumpLog();
    tapCard(play, 2);
    json scenes = play.dumpTree();
    ASSERT_TRUE(informationOnTop(scenes));
    json store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "newweapondata[2]"), 2);
    EXPECT_EQ(storeValue(store, "redreset"), 1);
    EXPECT_EQ(storeValue(store, "bookweapon"), 3);
    EXPECT_EQ(effects(play.dumpLog(), "sound/bookbutton.mp3"), 1);
    // Five frames pass with the information scene on top. The flag would be back at 0 if the forge
    // had run in any of them.
    play.run("frames 5\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "redreset"), 1) << "the forge does not run under the scene";

    // Back on the book, its marker is out; the forge's stays while weapon 1 is still new.
    play.run("tap 320 500\nframes 1\n");
    // The tap closes the scene, and the one frame lets the forge run, redraw its marker and set
    // redreset back to 0.
    scenes = play.dumpTree();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(markers(scenes, 6), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(storeValue(play.dumpStore(), "redreset"), 0);
    EXPECT_TRUE(forgeBookMarker(scenes));

    // Weapon 1 is the last one in state 1, so looking at it puts out both its own marker and the
    // forge's.
    tapCard(play, 0);
    play.run("tap 320 500\nframes 1\n");
    scenes = play.dumpTree();
    EXPECT_EQ(markers(scenes, 6), (std::vector<bool>(6, false)));
    EXPECT_FALSE(forgeBookMarker(scenes)) << "nothing new is left";

    // A second look changes nothing.
    tapCard(play, 0);
    // The store is read while the information scene is still on top. The forge cannot have cleared
    // the flag yet, so 0 means that it was not set at all.
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "newweapondata[0]"), 2);
    EXPECT_EQ(storeValue(store, "redreset"), 0);
}

// Here the odd state is written while the page is open, so there is an earlier display to keep:
// marker 1 was shown and stays shown, marker 4 was hidden and stays hidden. Only weapon 2, really
// looked at, changes.
TEST(Book, AMarkerStateTheGameNeverWritesLeavesTheMarkerAsItWas) {
    Play play(kOptions);
    startForge(play, "set weapondata[0] 5\nset newweapondata[0] 1\nset newweapondata[1] 1\n");
    openBook(play);
    ASSERT_EQ(markers(play.dumpTree(), 6), (std::vector<bool>{true, true, false, false, false, false}));

    // Looking at weapon 2 redraws every marker: a shown one and a hidden one whose state is now
    // neither new, seen nor unreached keep what they showed.
    play.run("set newweapondata[0] 7\nset newweapondata[3] 7\n");
    tapCard(play, 1);
    ASSERT_TRUE(informationOnTop(play.dumpTree()));
    play.run("tap 320 500\nframes 1\n");
    EXPECT_EQ(markers(play.dumpTree(), 6), (std::vector<bool>{true, false, false, false, false, false}));
}

// Touches must be matched to the cards where the list is now, and only inside the viewport. The
// checks run at the top of the list, after a measured stroke and on far rows.
TEST(Book, CardsAreFoundUnderTheFingerAfterScrolling) {
    Play play(kOptions);
    startForge(play, "set weapondata[0] 33\n");
    openBook(play);
    EXPECT_FLOAT_EQ(listOffset(play.dumpTree()), -1711.0f) << "the list starts at its top";

    // A stroke that starts on card 5 scrolls the list and opens nothing.
    play.run("down 320 601\nmove 320 801\nmove 320 1001\nframes 30\nup 320 1001\nframes 90\n");
    json scenes = play.dumpTree();
    EXPECT_EQ(scenes.size(), 1u);
    const float offset = listOffset(scenes);
    // The finger went from 601 to 1001, so the list moved by 400: -1711 + 400 = -1311. The resting
    // place may differ by up to one unit.
    EXPECT_NEAR(offset, -1311.0f, 1.0f);
    EXPECT_EQ(storeValue(play.dumpStore(), "bookweapon"), 0);

    // Row 1 now crosses the viewport's upper edge (938 on the screen): under it, a touch finds card
    // 5; over it, at 938.4 or 945, the same card lies under the finger but is outside the list.
    ASSERT_GT(cardScreenY(4, offset) + 85.0f, 945.0f);
    // With the list at -1311 the centre of card 5 is at 1001 and the card reaches from 916 to
    // 1086. The taps at 945, 938.4 and 937.6 thus all hit the card's area, and the viewport's edge
    // alone decides between them.
    ASSERT_LT(cardScreenY(4, offset) - 85.0f, 930.0f);
    play.run("tap 320 945\n");
    EXPECT_EQ(play.dumpTree().size(), 1u);
    play.run("tap 320 938.4\n");
    EXPECT_EQ(play.dumpTree().size(), 1u) << "just over the edge";
    play.run("tap 320 937.6\n");
    EXPECT_TRUE(informationOnTop(play.dumpTree()));
    EXPECT_EQ(storeValue(play.dumpStore(), "bookweapon"), 5);
    play.run("tap 320 500\n");

    // One card from each column: 13 is in the middle of row 4, while 32 and 30 are at the right
    // and left ends of the last row.
    for (const int card : {13, 32, 30}) {
        scrollToCard(play, card);
        tapCard(play, card);
        EXPECT_TRUE(informationOnTop(play.dumpTree())) << card;
        EXPECT_EQ(storeValue(play.dumpStore(), "bookweapon"), card + 1);
        play.run("tap 320 500\n");
    }
}

// The limit holds for each axis by itself: a move of (-25, 25) is about 35 units long and still
// opens the card. It is also remembered: going 40 away and coming back to the start opens nothing.
TEST(Book, AFingerThatGoesFurtherThan25UnitsChoosesNothing) {
    struct Case {
        std::vector<std::pair<int, int>> moves;  // from where the finger went down on card 5
        bool opens;
    };
    Play play(kOptions);
    startForge(play, "set weapondata[0] 5\n");
    for (const Case& c : {Case{{{0, 25}}, true}, Case{{{0, -25}}, true}, Case{{{25, 0}}, true},
                          Case{{{-25, 25}}, true}, Case{{{0, 26}}, false}, Case{{{0, -26}}, false},
                          Case{{{26, 0}}, false}, Case{{{-26, 0}}, false}, Case{{{0, 40}, {0, 0}}, false}}) {
        openBook(play);
        // The point (320, 601) is the centre of card 5 with the list at its top. Each round opens
        // a new book, so the list is there again even after a stroke that scrolled it.
        std::string gesture = "down 320 601\n";
        std::pair<int, int> last{0, 0};
        for (const auto& move : c.moves) {
            gesture += "move " + std::to_string(320 + move.first) + " " + std::to_string(601 + move.second) + "\n";
            last = move;
        }
        // The finger is lifted where its last move ended, so the release adds no movement of its
        // own.
        gesture += "up " + std::to_string(320 + last.first) + " " + std::to_string(601 + last.second) + "\n";
        play.run(gesture);
        const std::string what = "moved to " + std::to_string(last.first) + "," + std::to_string(last.second);
        EXPECT_EQ(informationOnTop(play.dumpTree()), c.opens) << what;
        if (c.opens) {
            EXPECT_EQ(storeValue(play.dumpStore(), "bookweapon"), 5) << what;
            play.run("tap 320 500\n");
        }
        // Prepares the next round: the chosen weapon is cleared, so that a 5 can only come from a
        // new choice, and the key closes the book. Five frames outlast the three during which the
        // back key is dead.
        play.run("set bookweapon 0\nkey 6\nframes 5\n");
        EXPECT_EQ(findNode(play.dumpTree(), "BookPopup"), nullptr) << what;
    }
}

TEST(Book, TabsSwitchPagesAndOpeningTheHammersClearsTheirMarker) {
    Play play(kOptions);
    startForge(play, "set weapondata[0] 33\nset newhammerred 1\nset markethammer 5\n");
    EXPECT_TRUE(forgeBookMarker(play.dumpTree())) << "a new hammer lights the book button";
    openBook(play);
    // The pointers `book` and `mark` lead into this tree. Assigning a new dump to `scenes` makes
    // them invalid, so the book has to be looked up again after each one.
    json scenes = play.dumpTree();
    const json* book = findNode(scenes, "BookPopup");
    ASSERT_NE(book, nullptr);
    const json* mark = childShowing(*book, "book/hammerred.png");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->at("visible"), true);
    EXPECT_EQ(mark->at("pos"), json::parse("[329.0, 957.0]"));
    EXPECT_EQ(storeValue(play.dumpStore(), "newhammerred"), 1) << "opening the book clears nothing";

    // The weapons tab of the weapon page is no button.
    play.dumpLog();
    // Press and release are sent apart because the click sound comes with the press; the log is
    // read between the two.
    play.run("down 176 970\n");
    EXPECT_EQ(effects(play.dumpLog(), "sound/click.mp3"), 0);
    play.run("up 176 970\n");
    EXPECT_NE(findNode(play.dumpTree(), "BookWeaponInventory"), nullptr);

    // Leaves the top of the list on purpose. Otherwise the later check that a new weapon page
    // starts at -1711 would also pass if the old position were kept.
    scrollToCard(play, 30);
    ASSERT_GT(listOffset(play.dumpTree()), -1700.0f);

    play.run("down 446 970\n");
    EXPECT_EQ(effects(play.dumpLog(), "sound/click.mp3"), 1);
    play.run("up 446 970\n");
    scenes = play.dumpTree();
    EXPECT_EQ(findNode(scenes, "BookWeaponInventory"), nullptr) << "one page at a time";
    EXPECT_NE(findNode(scenes, "BookhammerInventory"), nullptr);
    json store = play.dumpStore();
    // The marker is cleared by opening the hammer page, not by opening the book, and redreset asks
    // the forge to look at its own marker again. That happens one frame later.
    EXPECT_EQ(storeValue(store, "newhammerred"), 0);
    EXPECT_EQ(storeValue(store, "redreset"), 1);
    book = findNode(scenes, "BookPopup");
    EXPECT_EQ(childShowing(*book, "book/hammerred.png")->at("visible"), false);
    // Each cover marks the tab that is not selected.
    EXPECT_EQ(childShowing(*book, "book/bookchoocecover1.png")->at("visible"), true);
    // Cover 1 lies on the weapons tab and cover 2 on the hammers tab, so their visibility swaps
    // with the page; both stay in the tree all the time.
    EXPECT_EQ(childShowing(*book, "book/bookchoocecover2.png")->at("visible"), false);
    play.run("frames 1\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "redreset"), 0);
    EXPECT_FALSE(forgeBookMarker(play.dumpTree()));

    play.run("tap 446 970\n");
    EXPECT_EQ(effects(play.dumpLog(), "sound/click.mp3"), 0) << "the hammers tab of the hammer page";
    play.run("tap 176 970\n");
    scenes = play.dumpTree();
    EXPECT_EQ(findNode(scenes, "BookhammerInventory"), nullptr);
    EXPECT_FLOAT_EQ(listOffset(scenes), -1711.0f) << "a new weapon page starts at its top";
    book = findNode(scenes, "BookPopup");
    EXPECT_EQ(childShowing(*book, "book/bookchoocecover1.png")->at("visible"), false);
    EXPECT_EQ(childShowing(*book, "book/bookchoocecover2.png")->at("visible"), true);
}

TEST(Book, HammerRowsShowTheHammersBought) {
    struct Case {
        int hammer, owned;
    };
    // Level 5 gives two hammers and level 10 all five; level 22 shows that the number stays at the
    // five rows there are.
    for (const Case c : {Case{1, 1}, Case{5, 2}, Case{10, 5}, Case{22, 5}}) {
        SCOPED_TRACE("hammer level " + std::to_string(c.hammer));
        Play play(kOptions);
        startForge(play, "set weapondata[0] 1\nset markethammer " + std::to_string(c.hammer) + "\n");
        openBook(play);
        play.run("tap 446 970\n");
        const json scenes = play.dumpTree();
        const json* const page = findNode(scenes, "BookhammerInventory");
        ASSERT_NE(page, nullptr);
        std::vector<const json*> rows, pictures;
        // The rows have z 1, and everything else is a picture or a text. These come in pairs, so
        // row i has its hammer at 2i and its text at 2i + 1. The pointers stay valid because
        // `scenes` is not changed again.
        for (const json& child : page->at("children")) (child["z"] == 1 ? rows : pictures).push_back(&child);
        ASSERT_EQ(rows.size(), 5u);
        ASSERT_EQ(pictures.size(), 10u);
        for (int i = 0; i < 5; ++i) {
            // The rows go down in steps of 180, from 766 for the first to 46 for the fifth.
            const float y = 766.0f - 180.0f * static_cast<float>(i);
            EXPECT_EQ(rows[i]->at("image"), "book/bookbutton2.png");
            EXPECT_EQ(rows[i]->at("pos"), json::array({45.0, y}));
            const json& hammer = *pictures[2 * i];
            const json& text = *pictures[2 * i + 1];
            EXPECT_EQ(hammer.at("pos"), json::array({130.0, y + 85.0f}));
            EXPECT_EQ(text.at("pos"), json::array({233.0, y}));
            EXPECT_EQ(text.at("anchor"), json::array({0.0, 0.0}));
            const bool owned = i < c.owned;
            EXPECT_EQ(hammer.at("image"), owned ? picture("ingame/hammer%i.png", i + 1) : "book/m.png") << i;
            EXPECT_EQ(text.at("image"), owned ? picture("book/engh%i.png", i + 1) : "book/hm.png") << i;
        }
    }
}

TEST(Book, TheCloseButtonSitsFiveUnitsLowWithTheBook) {
    struct Case {
        int y;
        bool closes;
    };
    Play play(kOptions);
    startForge(play, "set weapondata[0] 1\n");
    // Both edges are tested from either side: 959 and 1025 are the lowest and highest heights that
    // close the book, 958 and 1026 the first that do not.
    for (const Case c : {Case{1026, false}, Case{1025, true}, Case{958, false}, Case{959, true}}) {
        openBook(play);
        const int closings = storeValue(play.dumpStore(), "savefulladscnt");
        play.run("tap 600 " + std::to_string(c.y) + "\n");
        EXPECT_EQ(findNode(play.dumpTree(), "BookPopup") == nullptr, c.closes) << c.y;
        // After a miss the book is closed with a tap well inside the button. Every round therefore
        // ends on the forge with exactly one more closing counted.
        if (!c.closes) play.run("tap 600 990\n");
        EXPECT_EQ(storeValue(play.dumpStore(), "savefulladscnt"), closings + 1) << c.y;
        play.run("frames 1\n");
    }
}

TEST(Book, BackKeysCloseTheTopmostScreenOnly) {
    Play play(kOptions);
    startForge(play, "set weapondata[0] 5\n");
    openBook(play);
    tapCard(play, 0);
    ASSERT_TRUE(informationOnTop(play.dumpTree()));
    play.dumpLog();

    // One release closes the information scene, and the book under it hears it only locked.
    play.run("key 6\n");
    json scenes = play.dumpTree();
    EXPECT_EQ(scenes.size(), 1u);
    EXPECT_NE(findNode(scenes, "BookPopup"), nullptr);
    json store = play.dumpStore();
    // The closing sets the lock to 3 and the forge counts it down while it runs. The book is still
    // there, so the same key release did not close both screens.
    EXPECT_EQ(storeValue(store, "backbuttoncnt"), 3);
    EXPECT_EQ(storeValue(store, "savefulladscnt"), 0) << "the information scene is not counted";
    EXPECT_EQ(effects(play.dumpLog(), "sound/bookexit.mp3"), 1);

    // Two frames leave the lock at 1, so both presses here are ignored. The third frame, in the
    // next run, brings it to 0 and the key works.
    play.run("key 6\nframes 2\nkey 6\n");
    EXPECT_NE(findNode(play.dumpTree(), "BookPopup"), nullptr) << "the key is dead for three frames";
    play.run("frames 1\nkey 6\n");
    EXPECT_EQ(findNode(play.dumpTree(), "BookPopup"), nullptr);
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "savefulladscnt"), 1);
    EXPECT_EQ(storeValue(store, "backbuttoncnt"), 3);
    EXPECT_EQ(effects(play.dumpLog(), "sound/xbutton.mp3"), 1);
}

TEST(Book, ClosingTheBookCountsTowardsTheFullScreenAdvertisement) {
    Play play(kOptions);
    // Starting at 18 leaves two closings to the limit of 20: the first must show nothing, the
    // second must bring the advertisement.
    startForge(play, "set weapondata[0] 1\nset savefulladscnt 18\n");
    openBook(play);
    play.run("tap 600 990\nframes 1\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "savefulladscnt"), 19);
    EXPECT_FALSE(logHas(play.dumpLog(), json{{"host", "fullads2"}}));

    openBook(play);
    play.run("key 6\n");
    // The closing itself only counts up to 20. The forge's next frame asks for the advertisement
    // and sets the counter back to 0, so the two values are read one frame apart.
    EXPECT_EQ(storeValue(play.dumpStore(), "savefulladscnt"), 20);
    play.run("frames 1\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "savefulladscnt"), 0);
    EXPECT_TRUE(logHas(play.dumpLog(), json{{"host", "fullads2"}}));
}

// The gold value's digits: their pictures left to right, with their places.
struct GoldShown {
    std::string digits;
    std::vector<float> x;
    std::optional<float> labelX;  // none while hidden
    bool separator = false;
};

GoldShown goldShown(const json& popup) {
    GoldShown shown;
    std::vector<std::pair<float, char>> digits;
    for (const json& child : popup.at("children")) {
        // The type is checked first because the conversion to a string below would throw for a
        // child without a picture. Hidden digits are skipped, so an empty result means that no
        // value is shown.
        if (!child["image"].is_string() || child["visible"] != true) continue;
        const std::string image = child["image"];
        const float x = child["pos"][0];
        // A digit's path, such as number/b5.png, has 13 characters with the digit at index 8. The
        // length and the digit test keep out the label and the separator, which begin the same
        // way.
        if (image.size() == 13 && image.rfind("number/b", 0) == 0 && std::isdigit(static_cast<unsigned char>(image[8]))) {
            digits.emplace_back(x, image[8]);
        }
        if (image == "number/engbgold.png") shown.labelX = x;
        if (image == "number/bjum.png") shown.separator = true;
    }
    // Sorted by x, the digits read from left to right whatever their order in the tree.
    std::sort(digits.begin(), digits.end());
    for (const auto& [x, digit] : digits) {
        shown.digits += digit;
        shown.x.push_back(x);
    }
    return shown;
}

TEST(Book, TheInformationSceneShowsTheWeaponsGold) {
    struct Case {
        int weapon;
        GoldShown gold;
    };
    Play play(kOptions);
    startForge(play, "set weapondata[0] 33\n");
    openBook(play);
    // The last digit is fixed at 594 and the others go left in steps of 20, or 29 where the
    // separator stands between 525 and 554. The label is 140 left of the first digit: 554 - 140 =
    // 414, 525 - 140 = 385. Weapon 33 shows neither value nor label.
    for (const Case& c : {Case{1, {"100", {554, 574, 594}, 414.0f, false}},
                          Case{6, {"1300", {525, 554, 574, 594}, 385.0f, true}},
                          Case{32, {"200000", {485, 505, 525, 554, 574, 594}, 345.0f, true}},
                          Case{33, {"", {}, std::nullopt, false}}}) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        // The book stays open and scrolled from one weapon to the next, so each card has to be
        // brought into view again.
        scrollToCard(play, c.weapon - 1);
        tapCard(play, c.weapon - 1);
        const json scenes = play.dumpTree();
        ASSERT_TRUE(informationOnTop(scenes));
        const json* const popup = findNode(scenes.back(), "BookInformationPopup");
        for (const std::string& format : {std::string("weapon/weapon%i.png"), std::string("book/aura%i.png"),
                                          std::string("book/enginformation%i.png"), std::string("book/engic%i.png")}) {
            EXPECT_NE(childShowing(*popup, picture(format, c.weapon)), nullptr) << format;
        }
        const GoldShown shown = goldShown(*popup);
        EXPECT_EQ(shown.digits, c.gold.digits);
        EXPECT_EQ(shown.x, c.gold.x);
        EXPECT_EQ(shown.labelX, c.gold.labelX);
        EXPECT_EQ(shown.separator, c.gold.separator);
        play.run("tap 320 500\n");
        EXPECT_EQ(play.dumpTree().size(), 1u);
    }
}

TEST(Book, Weapon29PlaysItsTwoPicturesBeforeATapCloses) {
    Play play(kOptions);
    startForge(play, "set weapondata[0] 33\n");
    openBook(play);

    // On any other weapon the button's place is no button: a tap there closes at once.
    tapCard(play, 0);
    play.run("tap 500 990\n");
    EXPECT_EQ(play.dumpTree().size(), 1u);

    scrollToCard(play, 28);
    tapCard(play, 28);
    ASSERT_TRUE(informationOnTop(play.dumpTree()));
    // The dump is kept in a variable because `button` points into it.
    const json shownScenes = play.dumpTree();
    const json* const button = childShowing(*findNode(shownScenes.back(), "BookInformationPopup"),
                                            "book/engganjanguse.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->at("pos"), json::parse("[415.0, 958.0]"));
    play.dumpLog();

    struct Step {
        std::string touch;
        bool shown;
        std::string image;
        bool pressed;  // the button's cover
    };
    // The steps build on each other in one open scene. The first tap on the button shows picture
    // 1, the next tap picture 2, and the third hides it and goes back to picture 1; the button's
    // cover stays visible until then.
    for (const Step& s : {Step{"tap 500 990", true, "book/cjf9-1.png", true},
                          Step{"tap 300 300", true, "book/cjf9-2.png", true},
                          Step{"tap 300 300", false, "book/cjf9-1.png", false},
                          // A press slid off the button does nothing, also when let go off it at once.
                          Step{"down 500 990\nmove 300 300\nup 300 300", false, "book/cjf9-1.png", false},
                          Step{"down 500 990\nup 300 300", false, "book/cjf9-1.png", false}}) {
        play.run(s.touch + "\n");
        const json scenes = play.dumpTree();
        ASSERT_TRUE(informationOnTop(scenes)) << s.touch;
        const json& popup = *findNode(scenes.back(), "BookInformationPopup");
        const json* picture = nullptr;
        for (const json& child : popup.at("children")) {
            // The picture is found by its z of 100, not by its image, since the image changes from
            // step to step.
            if (child["z"] == 100) picture = &child;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->at("visible"), s.shown) << s.touch;
        EXPECT_EQ(picture->at("image"), s.image) << s.touch;
        EXPECT_EQ(picture->at("pos"), json::parse("[0.0, 0.0]"));
        EXPECT_EQ(childShowing(popup, "book/ganjangusecover.png")->at("visible"), s.pressed) << s.touch;
    }
    json log = play.dumpLog();
    EXPECT_EQ(effects(log, "sound/makebutton.mp3"), 5) << "the press, both pictures' steps, two presses";
    EXPECT_EQ(effects(log, "sound/bookexit.mp3"), 0);

    // With the sequence over, a tap beside the button closes the scene as it does for other
    // weapons.
    play.run("tap 300 300\n");
    EXPECT_EQ(play.dumpTree().size(), 1u);

    // The back key closes the scene in the middle of the sequence.
    tapCard(play, 28);
    play.run("tap 500 990\nkey 6\n");
    EXPECT_EQ(play.dumpTree().size(), 1u);
    EXPECT_EQ(storeValue(play.dumpStore(), "backbuttoncnt"), 3);
}

// As a new player (past the tutorial): hammer weapons, merge them up to the first level 5, then
// look at them in the book until the forge's book button has nothing new to show.
TEST(Book, ANewPlayerReachesLevelFiveAndLooksAtItInTheBook) {
    Play play({"--start", "forge", "--time", "2000000"});
    startForge(play, "");
    // Each turn does one thing: close the popup for a new weapon, merge a pair, or hammer. The
    // loop ends when level 5 is recorded; the limit of 300 turns keeps a game that gets stuck from
    // running forever, and the assertion after it reports that.
    for (int turn = 0; turn < 300 && storeValue(play.dumpStore(), "newweapondata[4]") == 0; ++turn) {
        if (isOnTop(play.dumpTree(), "NewWeaponPopup")) {
            play.run("frames 209\ntap 320 500\nframes 20\n");
            continue;
        }
        std::vector<simtest::Weapon> weapons = simtest::weaponsOnBoard(play.dumpTree());
        int pair = 0;
        // The lowest level with two weapons is taken first. Level 5 is left out, as the first
        // weapon of that level is the goal.
        for (int level = 1; level <= 4 && pair == 0; ++level) {
            if (std::count_if(weapons.begin(), weapons.end(), [&](const auto& w) { return w.level == level; }) >= 2) {
                pair = level;
            }
        }
        if (pair != 0) {
            simtest::mergeTwo(play, pair);
            play.run("frames 20\n");
            continue;
        }
        // One tap for each point of stamina. With none left nothing is tapped, and the longer wait
        // of 600 frames gives it time to come back.
        const int stamina = storeValue(play.dumpStore(), "savemyhp");
        std::string makes;
        for (int i = 0; i < stamina; ++i) makes += "tap 320 60\n";
        play.run(makes + "frames " + (stamina > 0 ? "300" : "600") + "\n");
    }
    json store = play.dumpStore();
    ASSERT_EQ(storeValue(store, "newweapondata[4]"), 1) << "level 5 reached";
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(storeValue(store, indexed("newweapondata", level - 1)), 1);
    // The loop stops as soon as the store shows level 5, when the popup for that weapon may still
    // cover the forge. It must be closed before the book button can be tapped.
    if (isOnTop(play.dumpTree(), "NewWeaponPopup")) play.run("frames 209\ntap 320 500\nframes 20\n");
    EXPECT_TRUE(forgeBookMarker(play.dumpTree()));

    openBook(play);
    json scenes = play.dumpTree();
    const std::vector<Card> shown = cards(scenes);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(shown[k].weapon, picture("book/%i.png", k + 1));
    EXPECT_EQ(shown[5].weapon, "book/m.png");
    EXPECT_EQ(markers(scenes, 6), (std::vector<bool>{true, true, true, true, true, false}));

    // Card 5 first: its scene shows 800 gold, and only its marker goes out.
    tapCard(play, 4);
    scenes = play.dumpTree();
    ASSERT_TRUE(informationOnTop(scenes));
    EXPECT_EQ(goldShown(*findNode(scenes.back(), "BookInformationPopup")).digits, "800");
    play.run("tap 320 500\nframes 1\n");
    scenes = play.dumpTree();
    EXPECT_EQ(markers(scenes, 6), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(forgeBookMarker(scenes)) << "weapons 1 to 4 are still new";

    // Weapons 1 to 4 are looked at without extra frames between them. The single frame after
    // closing the book is enough for the forge to find nothing new.
    for (int card = 0; card < 4; ++card) {
        tapCard(play, card);
        play.run("tap 320 500\n");
    }
    play.run("tap 600 990\nframes 1\n");
    scenes = play.dumpTree();
    EXPECT_EQ(findNode(scenes, "BookPopup"), nullptr);
    EXPECT_FALSE(forgeBookMarker(scenes)) << "the forge's book marker is gone";
    store = play.dumpStore();
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(storeValue(store, indexed("newweapondata", level - 1)), 2);

    simtest::replayThroughTheProgram(play, "book_level_five");
}

}  // namespace
