/*
 * Drives the popup that asks before leaving the game through a simulated world of keys, touches
 * and frames. A test builds a Screen, opens the question with a released back key, sends further
 * input, then reads the node tree, the stored values and the recorded platform calls. Reading the
 * calls with takeCalls() also empties the record, so a test that cares about one step drains it
 * just before that step. The back-key lock "backbuttoncnt" is the state shared by the screen and
 * the popup: opening sets it to 3 and the frames bring it down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Place.h"
#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "audio/Sound.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "popups/BackButtonPopup.h"
#include "state/SaveData.h"
#include "ui/MakerPage.h"

namespace {

using testsupport::countOf;
using testsupport::TestWorld;

// A screen that asks before leaving, as the title and the forge do, with their lock countdown.
struct Screen {
    // Declared first because members are built in declaration order: sound and savedata come to
    // life after the world and are destroyed before it.
    TestWorld world;
    engine::Layer* layer = nullptr;
    Sound sound;
    SaveData savedata;

    explicit Screen(int language = engine::kLanguageEnglish) : world(options(language)) {
        layer = openerScreen(world);
        // Without this countdown the lock set by the opening key would stay at 3, and the tests
        // that wait a few frames for the key to work again could not pass.
        lowerBackKeyLockEachFrame(layer);
        engine::KeyboardListener* const keys = engine::KeyboardListener::create();
        // Hands over every released key unfiltered, so it is openByBackKey that has to ignore
        // other codes. The lambda holds this, so a Screen must stay where it was built while the
        // listener is registered.
        keys->onKeyReleased = [this](int keyCode) { BackButtonPopup::openByBackKey(keyCode, layer, sound, savedata); };
        engine::Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(keys, layer);
    }
    static testsupport::WorldOptions options(int language) {
        testsupport::WorldOptions o;
        o.language = language;
        return o;
    }
    // Null while the question is closed, which is how the tests tell open from closed.
    engine::Node* question() const { return testsupport::findByType(layer, "BackButtonPopup"); }
};

TEST(BackButtonPopup, TheBackKeyOpensTheQuestionOverTheScreen) {
    Screen screen;
    screen.world.key(4);
    EXPECT_EQ(screen.question(), nullptr) << "only the back key";
    screen.world.key(engine::kKeyBack);
    engine::Node* const question = screen.question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getLocalZOrder(), BackButtonPopup::kZOrder);
    EXPECT_EQ(xy(question->getPosition()), xy({0.0f, 0.0f}));
    EXPECT_EQ(xy(question->getAnchorPoint()), xy({0.0f, 0.0f}));
    // The opening key takes the lock itself, so the same release cannot go on to close what it has
    // just opened.
    EXPECT_EQ(screen.world.get("backbuttoncnt"), 3);
    const auto calls = screen.world.takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "sound/click.mp3");

    // The backdrop, then the question's text laid exactly over the panel, then the game list.
    const std::vector<engine::Node*>& nodes = question->getChildren();
    // Must stop the test on failure, since the checks below index up to nodes[4].
    ASSERT_EQ(nodes.size(), 5u);
    // The cast is unchecked and holds for the picture children at 0 to 3; a plain node put among
    // them would break it.
    const auto image = [&](std::size_t i) { return static_cast<const engine::Sprite*>(nodes[i])->getImage(); };
    EXPECT_EQ(image(0), "ingame/blackbackground.png");
    EXPECT_EQ(nodes[0]->getOpacity(), 165);
    EXPECT_EQ(image(1), "ingame/endpopup.png");
    EXPECT_EQ(image(2), "ingame/engendchar.png");
    EXPECT_EQ(xy(nodes[1]->getPosition()), xy(nodes[2]->getPosition()));
    EXPECT_EQ(xy(nodes[2]->getPosition()), xy({55.0f, 431.0f}));
    EXPECT_EQ(image(3), "ingame/gamelist.png");
    EXPECT_EQ(xy(nodes[3]->getPosition()), xy({114.0f, 100.0f}));
    EXPECT_FALSE(nodes[4]->isVisible()) << "the press cover";
}

// The back-key lock: one release acts once, and the key is dead for three frames after it.
TEST(BackButtonPopup, TheBackKeyClosesTheQuestionOnlyAfterTheLockHasRunOut) {
    struct Case {
        const char* name;
        int framesBetween;
        bool openAfter;
    };
    // The opening release sets the lock to 3. After two frames 1 is left and the second key is
    // ignored; after three it is 0 and the key closes the question.
    const Case cases[] = {{"at once", 0, true}, {"two frames later", 2, true}, {"three frames later", 3, false},
                          {"much later", 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.world.key(engine::kKeyBack);
        screen.world.frames(c.framesBetween);
        // Drops the click of the opening, so the counts below cover the second release alone.
        screen.world.takeCalls();
        screen.world.key(engine::kKeyBack);
        EXPECT_EQ(screen.question() != nullptr, c.openAfter);
        const auto calls = screen.world.takeCalls();
        EXPECT_EQ(countOf(calls, "playEffect", "sound/xbutton.mp3"), c.openAfter ? 0u : 1u);
        EXPECT_EQ(countOf(calls, "playEffect", "sound/click.mp3"), 0u) << "the same release opens nothing again";
        // Closing with the back key leaves this counter untouched, unlike the settings popup,
        // which adds one to it.
        EXPECT_EQ(screen.world.get("savefulladscnt"), 0);
    }
}

// Each button acts only when the touch that went down on it is released on it.
struct ButtonCase {
    const char* name;
    // One point is a press and release in the same place, two are a press and a release with no
    // move between, and three add one move.
    std::vector<std::pair<float, float>> path;  // down, moves, up
    // Null where the press lands on no button and must be silent.
    const char* pressSound;
    bool closes;
    bool ends;
    bool opensPage;
};

TEST(BackButtonPopup, Buttons) {
    // The exit button spans (270, 463) to (370, 519) with both corners counting as inside. The
    // rows that end elsewhere with two points send no move, so the popup has to judge the release
    // point itself and not rely on the last move.
    const std::vector<ButtonCase> cases{
        {"close", {{572, 728}}, "sound/xbutton.mp3", true, false, false},
        {"exit", {{320, 491}}, "sound/click.mp3", false, true, false},
        {"exit at its corners", {{270, 463}, {370, 519}}, "sound/click.mp3", false, true, false},
        {"exit, slid off and released outside", {{320, 491}, {320, 600}}, "sound/click.mp3", false, false, false},
        {"exit, slid off and back", {{320, 491}, {320, 600}, {320, 491}}, "sound/click.mp3", false, true, false},
        {"onto exit from outside", {{320, 600}, {320, 491}}, nullptr, false, false, false},
        {"game list", {{195, 181}}, "sound/startbutton.mp3", true, false, true},
        {"the panel between the buttons", {{320, 600}}, nullptr, false, false, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.world.key(engine::kKeyBack);
        screen.world.frames(5);
        screen.world.takeCalls();
        screen.world.down(c.path.front().first, c.path.front().second);
        // Taken between press and release, which pins the sound to the press. That is why the
        // slid-off row still expects a click although nothing comes of it.
        const auto pressed = screen.world.takeCalls();
        ASSERT_EQ(pressed.size(), c.pressSound != nullptr ? 1u : 0u);
        if (c.pressSound != nullptr) {
            EXPECT_EQ(pressed[0].text, c.pressSound);
        }
        // Sends the inner points only: with one or two points the loop does not run, with three it
        // sends index 1.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) screen.world.move(c.path[i].first, c.path[i].second);
        screen.world.up(c.path.back().first, c.path.back().second);

        const bool ended = engine::Director::getInstance()->isEnded();
        EXPECT_EQ(ended, c.ends);
        // Once the director has ended, the question's own state is left unchecked, so closes means
        // nothing in the rows that end the game.
        if (!ended) {
            EXPECT_EQ(screen.question() == nullptr, c.closes);
        }
        // Compares the whole list, so a page opened twice fails as well as one opened by the wrong
        // button.
        EXPECT_EQ(screen.world.platform().openedURLs,
                  c.opensPage ? std::vector<std::string>{makerpage::kAddress} : std::vector<std::string>{});
        EXPECT_EQ(screen.world.get("savefulladscnt"), 0);
    }
}

TEST(BackButtonPopup, TheCoverShowsOverTheHeldButton) {
    struct Case {
        float x, y;
        const char* cover;
        engine::Vec2 corner;
    };
    // The touch is the middle of the button and the corner its lower left, where the cover is
    // laid: (572, 728) less 33 each way gives (539, 695), and (195, 181) less 81 gives (114, 100).
    const Case cases[] = {{572, 728, "ingame/xbuttoncover.png", {539, 695}},
                          {320, 491, "popup/buycover.png", {270, 463}},
                          {195, 181, "ingame/birddownloadcover.png", {114, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        Screen screen;
        screen.world.key(engine::kKeyBack);
        screen.world.down(c.x, c.y);
        // Looked up after the press, because the picture on show depends on the button held.
        const engine::Node* const cover = findImage(screen.question(), c.cover);
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->isVisible());
        EXPECT_EQ(xy(cover->getPosition()), xy(c.corner));
        EXPECT_EQ(cover->getLocalZOrder(), 100);
        // The point (0, 0) lies outside the three buttons. The cover must be hidden and not
        // removed, since the pointer is read again right after.
        screen.world.move(0, 0);
        EXPECT_FALSE(cover->isVisible());
    }
}

TEST(BackButtonPopup, TheScreenUnderItGetsNoTouch) {
    Screen screen;
    int touches = 0;
    engine::TouchListener* const listener = engine::TouchListener::create();
    // The count is already above 0 when compared, so the listener claims each touch it is offered.
    listener->onTouchBegan = [&](engine::Touch*) { return ++touches > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, screen.layer);
    // Proves first that the listener does hear touches; otherwise the unchanged count below would
    // show nothing.
    screen.world.tap(320, 600);
    EXPECT_EQ(touches, 1);
    screen.world.key(engine::kKeyBack);
    screen.world.tap(320, 600);
    // Far from the panel, so the question has to take touches across the whole screen and not just
    // on its own picture.
    screen.world.tap(10, 10);
    EXPECT_EQ(touches, 1);
}

TEST(BackButtonPopup, PicturesFollowTheLanguage) {
    struct Case {
        int language;
        const char* question;
        const char* gameList;
    };
    // German stands for a language without pictures of its own and gets the English ones. The
    // panel behind the text is the same picture in the three cases.
    const Case cases[] = {{engine::kLanguageKorean, "ingame/korendchar.png", "ingame/korgamelist.png"},
                          {engine::kLanguageJapanese, "ingame/japendchar.png", "ingame/japgamelist.png"},
                          {engine::kLanguageGerman, "ingame/engendchar.png", "ingame/gamelist.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Screen screen(c.language);
        screen.world.key(engine::kKeyBack);
        EXPECT_NE(findImage(screen.question(), c.question), nullptr);
        EXPECT_NE(findImage(screen.question(), c.gameList), nullptr);
        EXPECT_NE(findImage(screen.question(), "ingame/endpopup.png"), nullptr);
    }
}

}  // namespace
