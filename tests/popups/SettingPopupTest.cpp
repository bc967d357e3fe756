/*
 * Opens the settings popup in a test world, sends it touches and keys, and reads the outcome from
 * the store's keys, the recorded platform calls and the popup's pictures. Layout and marks come
 * from what the store holds when the popup is created, so the tests fill the store first. Recorded
 * calls pile up until takeCalls() hands them over and starts afresh, so the place of that call
 * decides which sounds a check judges. Press and release are sent separately where a test must
 * look between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Place.h"
#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "popups/SettingPopup.h"
#include "ui/MakerPage.h"

namespace {

using testsupport::countOf;
using testsupport::TestWorld;

// The off marks in the order effects, stamina-full, warning, music: shown or not.
std::vector<bool> offMarks(const engine::Node* popup) {
    std::vector<bool> shown;
    for (const char* mark : {"popup/engeffectoff.png", "popup/engfullhpoff.png", "popup/enghpwarningoff.png",
                             "popup/engbackgroundoff.png"}) {
        // The names are the English pictures, so this works for an English popup. A mark missing
        // from the tree reads as false, the same as a hidden one.
        const engine::Node* const sprite = findImage(popup, mark);
        shown.push_back(sprite != nullptr && sprite->isVisible());
    }
    return shown;
}

// The settings over a screen, as the forge opens them.
struct Settings {
    TestWorld world;
    engine::Layer* screen = nullptr;
    SettingPopup* popup = nullptr;

    explicit Settings(int bestLevel = 1, int language = engine::kLanguageEnglish) : world(worldIn(language)) {
        screen = openerScreen(world);
        // The back key's lock is a counter in the store that the screen has to lower. Without this
        // line it would stay at 3 after the first close, and the back key test could not close the
        // settings.
        lowerBackKeyLockEachFrame(screen);
        // The weapon must be in the store before create(), because the popup picks its layout from
        // the board.
        world.set("weapondata[12]", bestLevel);
        world.set("warningonoff", 1);
        popup = SettingPopup::create();
        popup->setAnchorPoint({0.0f, 0.0f});
        popup->setPosition(0.0f, 0.0f);
        screen->addChild(popup, SettingPopup::kZOrder);
    }

    // Static because it runs in the initializer of world, before any member of the object exists.
    static testsupport::WorldOptions worldIn(int language) {
        testsupport::WorldOptions options;
        options.language = language;
        return options;
    }

    // Asks the screen's children, so it can still be called once the popup has closed, without
    // touching the popup pointer.
    bool open() const { return !screen->getChildren().empty(); }
    // Null when no node shows the picture. A non-null result is therefore enough to tell which
    // layout or language was built.
    const engine::Sprite* sprite(const std::string& image) const {
        return dynamic_cast<const engine::Sprite*>(findImage(popup, image));
    }
};

// The two layouts: the panel, the close button and the bonus row move up by 50 in the large one.
struct LayoutCase {
    const char* name;
    int bestLevel;
    const char* panel;
    float panelY;
    float closeY;  // the middle of the close button
    bool bonusRow;
};

TEST(SettingPopup, LayoutFollowsTheBestWeaponOnTheBoard) {
    // Levels 6 and 7 stand on the two sides of the boundary. 10000 is larger than 7 as a number
    // but must still give the small layout, so taking the plain maximum of the slots would fail.
    const LayoutCase cases[] = {
        {"levels up to 6", 6, "popup/engsettingpopup1.png", 390, 841, false},
        {"a hammer at work counts for nothing", 10000, "popup/engsettingpopup1.png", 390, 841, false},
        {"a level-7 weapon", 7, "popup/engsettingpopup2.png", 320, 891, true},
        {"the best weapon of all", 33, "popup/engsettingpopup2.png", 320, 891, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so savefulladscnt starts at 0 and the single close at the
        // end must leave it at 1.
        Settings settings(c.bestLevel);
        const engine::Sprite* const panel = settings.sprite(c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(xy(panel->getPosition()), xy({55.0f, c.panelY}));
        EXPECT_EQ(xy(panel->getAnchorPoint()), xy({0.0f, 0.0f}));
        // Base height of the marks: 80 + 612 = 692 in the small layout, 130 + 612 = 742 in the
        // large one. The game list picture below is expected at the same place in both.
        const float layouty = c.bonusRow ? 130.0f : 80.0f;
        EXPECT_EQ(xy(settings.sprite("popup/engbackgroundoff.png")->getPosition()), xy({77.0f, layouty + 612}));
        EXPECT_EQ(xy(settings.sprite("popup/engeffectoff.png")->getPosition()), xy({327.0f, layouty + 612}));
        EXPECT_EQ(xy(settings.sprite("ingame/gamelist.png")->getPosition()), xy({114.0f, 70.0f}));

        // The bonus row's place in the large layout (y 342 to 442): the explanation, or nothing.
        settings.world.down(320, 400);
        // Taken between press and release: the click belongs to the press, while the explanation
        // is looked for after the release.
        const auto pressed = settings.world.takeCalls();
        settings.world.up(320, 400);
        EXPECT_EQ(countOf(pressed, "playEffect", "sound/click.mp3"), c.bonusRow ? 1u : 0u);
        EXPECT_EQ(testsupport::findByType(settings.popup, "BonusReferencePopup") != nullptr, c.bonusRow);
        if (c.bonusRow) settings.world.tap(320, 518);  // a tap anywhere closes the explanation
        // An explanation still open would change what the following taps hit, so a failure here
        // ends the test.
        ASSERT_EQ(testsupport::findByType(settings.popup, "BonusReferencePopup"), nullptr);

        // The small layout's bonus row (y 292 to 392) has no button in either layout.
        settings.world.tap(320, 300);
        EXPECT_EQ(testsupport::findByType(settings.popup, "BonusReferencePopup"), nullptr);

        // The close button: a tap just above the small layout's is outside it, then the real one.
        settings.world.tap(572, c.bonusRow ? 926 : 876);
        EXPECT_TRUE(settings.open());
        settings.world.tap(572, c.closeY);
        EXPECT_FALSE(settings.open());
        EXPECT_EQ(settings.world.get("savefulladscnt"), 1);
    }
}

// Each switch's button in the small layout, the switch's key, and what one tap does: the store,
// the marks and every audio call ("op file"), the press's click included.
struct SwitchCase {
    const char* name;
    float x, y;
    const char* key;
    int before, after;
    std::vector<bool> marksAfter;  // effects, stamina-full, warning, music
    std::vector<std::string> calls;
};

const std::string kClick = "playEffect sound/click.mp3";

TEST(SettingPopup, EachSwitchFlipsItsKeyAndItsMark) {
    // Music and effects start at 1 and fullhponoff at 0, which is why the stamina-full mark is
    // shown in rows that never touch it. The click is decided at the press, before the flip:
    // switching effects off is still heard, switching them on is not. Values other than 0 and 1
    // must come through a tap unchanged.
    const std::vector<SwitchCase> cases{
        {"music off", 190, 762, "backgroundsoundonoff", 1, 0, {false, true, false, true}, {kClick, "stopMusic "}},
        {"music on", 190, 762, "backgroundsoundonoff", 0, 1, {false, true, false, false},
         {kClick, "playMusic sound/gamebackground.mp3"}},
        {"music at 2 stays", 190, 762, "backgroundsoundonoff", 2, 2, {false, true, false, false}, {kClick}},
        {"effects off", 440, 762, "effectsoundonoff", 1, 0, {true, true, false, false}, {kClick}},
        {"effects on, its press unheard", 440, 762, "effectsoundonoff", 0, 1, {false, true, false, false}, {}},
        {"stamina-full sound on", 320, 600, "fullhponoff", 0, 1, {false, false, false, false},
         {kClick, "playEffect sound/hpfullonbutton.mp3"}},
        {"stamina-full sound off", 320, 600, "fullhponoff", 1, 0, {false, true, false, false}, {kClick}},
        {"stamina-full at 2 stays", 320, 600, "fullhponoff", 2, 2, {false, false, false, false}, {kClick}},
        {"warning off", 320, 462, "warningonoff", 1, 0, {false, true, true, false}, {kClick}},
        {"warning on", 320, 462, "warningonoff", 0, 1, {false, true, false, false}, {kClick}},
        {"warning at 5 stays", 320, 462, "warningonoff", 5, 5, {false, true, false, false}, {kClick}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        engine::Layer* const screen = openerScreen(world);
        // Set before the row's own key, so that a warning row can replace this 1 with its starting
        // value.
        world.set("warningonoff", 1);
        world.set(c.key, c.before);
        SettingPopup* const popup = SettingPopup::create();
        screen->addChild(popup, SettingPopup::kZOrder);
        // Drops whatever was recorded while the popup opened, as the list below must match the
        // tap's calls exactly.
        world.takeCalls();

        world.tap(c.x, c.y);
        EXPECT_EQ(world.get(c.key), c.after);
        std::vector<std::string> calls;
        // The blank is added even when a call has no text, hence "stopMusic " with a trailing
        // blank in the table.
        for (const engine::PlatformCall& call : world.takeCalls()) calls.push_back(call.op + " " + call.text);
        EXPECT_EQ(calls, c.calls);

        EXPECT_EQ(offMarks(popup), c.marksAfter);
        EXPECT_EQ(screen->getChildren().size(), 1u) << "a switch leaves the popup open";
    }
}

TEST(SettingPopup, SwitchesTakeEffectOnTheVeryNextSound) {
    Settings settings;
    settings.world.tap(440, 762);  // effects off
    settings.world.tap(320, 462);  // its press is silent already
    // Two taps but one click: the first press came while effects were still on.
    EXPECT_EQ(countOf(settings.world.takeCalls(), "playEffect", "sound/click.mp3"), 1u);
    EXPECT_EQ(settings.world.get("warningonoff"), 0);

    // The stamina-full sample is heard even with effects off; switching it off plays nothing.
    settings.world.tap(320, 600);
    EXPECT_EQ(countOf(settings.world.takeCalls(), "playEffect", "sound/hpfullonbutton.mp3"), 1u);
    settings.world.tap(320, 600);
    // Effects are still off, so the press adds no click either and the list is empty.
    EXPECT_TRUE(settings.world.takeCalls().empty());

    // Music switched off while playing stops at once, and on again starts at once.
    settings.world.tap(190, 762);
    settings.world.tap(190, 762);
    const auto music = settings.world.takeCalls();
    // Exactly two calls, since with effects off neither tap adds a click to the music's own calls.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].op, "stopMusic");
    EXPECT_EQ(music[1].op, "playMusic");
    EXPECT_TRUE(music[1].loop);
}

TEST(SettingPopup, MarksShowTheStoredSwitchesWhenItOpens) {
    TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    world.set("effectsoundonoff", 0);
    world.set("fullhponoff", 1);
    world.set("warningonoff", 0);
    world.set("backgroundsoundonoff", 0);
    SettingPopup* const popup = SettingPopup::create();
    screen->addChild(popup, SettingPopup::kZOrder);
    EXPECT_EQ(offMarks(popup), (std::vector<bool>{true, false, true, true}));

    // A value that is neither on nor off leaves its mark as it was when the marks are redrawn.
    world.set("backgroundsoundonoff", 7);
    world.set("fullhponoff", 2);
    world.tap(320, 462);  // the warning switch redraws every mark
    // Music was shown at 0 and stays shown at 7, stamina-full was hidden at 1 and stays hidden at
    // 2, and the warning mark goes because the tap turned 0 into 1.
    EXPECT_EQ(offMarks(popup), (std::vector<bool>{true, false, false, true}));
}

TEST(SettingPopup, GameListOpensTheMakersPageAndClosesWithoutCounting) {
    Settings settings;
    settings.world.down(195, 151);
    const auto pressed = settings.world.takeCalls();
    // Nothing was taken before the press, so a size of 1 also shows that opening the settings
    // makes no platform call.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].text, "sound/startbutton.mp3");
    const engine::Sprite* const cover = settings.sprite("ingame/birddownloadcover.png");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(xy(cover->getPosition()), xy({114.0f, 70.0f}));
    settings.world.up(195, 151);
    EXPECT_EQ(settings.world.platform().openedURLs, std::vector<std::string>{makerpage::kAddress});
    EXPECT_FALSE(settings.open());
    // Leaving through the game list must not raise the counter that the close button and the back
    // key raise by 1.
    EXPECT_EQ(settings.world.get("savefulladscnt"), 0);
}

TEST(SettingPopup, APressCountsOnlyWhenReleasedOnTheSameButton) {
    Settings settings;
    settings.world.down(572, 841);  // the close button
    const engine::Sprite* const cover = settings.sprite("ingame/xbuttoncover.png");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(xy(cover->getPosition()), xy({539.0f, 808.0f}));
    settings.world.move(572, 700);
    EXPECT_FALSE(cover->isVisible());
    settings.world.up(572, 700);
    EXPECT_TRUE(settings.open());

    settings.world.down(190, 762);  // music, released on effects
    // The release lands on a different button from the press, so neither switch may flip.
    settings.world.up(440, 762);
    EXPECT_EQ(settings.world.get("backgroundsoundonoff"), 1);
    EXPECT_EQ(settings.world.get("effectsoundonoff"), 1);

    settings.world.down(320, 100);  // nothing, slid onto the warning switch
    // Sliding onto a button does not arm it; the press has to begin there.
    settings.world.move(320, 462);
    settings.world.up(320, 462);
    EXPECT_EQ(settings.world.get("warningonoff"), 1);

    settings.world.down(572, 841);
    settings.world.move(572, 700);
    settings.world.move(572, 841);
    // Sliding back arms the button again. The pointer dates from the first press, so the popup
    // must keep this same node through the presses in between.
    EXPECT_TRUE(cover->isVisible());
    settings.world.up(572, 841);
    EXPECT_FALSE(settings.open());
}

TEST(SettingPopup, BackKeyClosesTheExplanationFirstThenTheSettings) {
    // Level 7 gives the large layout, the one whose bonus row opens the explanation.
    Settings settings(7);
    settings.world.tap(320, 400);
    ASSERT_NE(testsupport::findByType(settings.popup, "BonusReferencePopup"), nullptr);
    settings.world.takeCalls();

    settings.world.key(engine::kKeyBack);
    EXPECT_EQ(testsupport::findByType(settings.popup, "BonusReferencePopup"), nullptr);
    EXPECT_TRUE(settings.open());
    // Closing the explanation sets the lock to 3, and each frame lowers it by one: after two
    // frames it is 1 and the key is still ignored, after the third it is 0.
    EXPECT_EQ(settings.world.get("backbuttoncnt"), 3);
    EXPECT_EQ(settings.world.get("savefulladscnt"), 0);

    settings.world.frames(2);
    settings.world.key(engine::kKeyBack);
    EXPECT_TRUE(settings.open()) << "the key is dead for three frames";
    settings.world.frames(1);
    settings.world.key(4);
    EXPECT_TRUE(settings.open()) << "only the back key";
    settings.world.key(engine::kKeyBack);
    EXPECT_FALSE(settings.open());
    EXPECT_EQ(settings.world.get("savefulladscnt"), 1);
    EXPECT_EQ(settings.world.get("backbuttoncnt"), 3);
    const auto calls = settings.world.takeCalls();
    // One sound for each of the two closes; the key pressed under the lock and the other key made
    // none.
    EXPECT_EQ(countOf(calls, "playEffect", "sound/xbutton.mp3"), 2u);
}

TEST(SettingPopup, PicturesFollowTheLanguage) {
    struct Case {
        int language;
        const char* panel;
        const char* gameList;
        const char* musicMark;
    };
    const Case cases[] = {
        {engine::kLanguageKorean, "popup/settingpopup2.png", "ingame/korgamelist.png", "popup/backgroundoff.png"},
        {engine::kLanguageJapanese, "popup/japsettingpopup2.png", "ingame/japgamelist.png", "popup/japbackgroundoff.png"},
        {engine::kLanguageFrench, "popup/engsettingpopup2.png", "ingame/gamelist.png", "popup/engbackgroundoff.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Level 8 selects the large layout, hence the "2" in the panel names. French is expected
        // to show the English pictures.
        Settings settings(8, c.language);
        EXPECT_NE(settings.sprite(c.panel), nullptr);
        EXPECT_NE(settings.sprite(c.gameList), nullptr);
        // Music is on here, so the mark is in the tree but hidden; the check is for its picture,
        // not its visibility.
        EXPECT_NE(settings.sprite(c.musicMark), nullptr);
    }
}

}  // namespace
