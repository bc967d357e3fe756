/*
 * Opens four popups on a test screen and compares the nodes they start with against written-out
 * expectations. One test flattens each popup's children into plain records and compares them field
 * by field; the other reopens the popups under three device languages and looks for the pictures
 * that carry text. No frame is run after a popup is opened, so the values are those from before
 * any later animation step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "book/NewWeaponPopup.h"
#include "engine/Sprite.h"
#include "popups/BonusEventPopup.h"
#include "popups/BonusReferencePopup.h"
#include "popups/BonusTutorialPopup.h"

namespace {

struct Child {
    std::string image;
    float x, y;
    float anchorX, anchorY;
    int z;
    int opacity;
    bool visible;
};

// A child that is not a sprite is kept as "?" instead of being dropped, so it shows up as a
// picture mismatch and the later entries keep their index.
std::vector<Child> childrenOf(const engine::Node* popup) {
    std::vector<Child> children;
    for (const engine::Node* node : popup->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        children.push_back({sprite ? sprite->getImage() : "?", node->getPositionX(), node->getPositionY(),
                            node->getAnchorPoint().x, node->getAnchorPoint().y, node->getLocalZOrder(),
                            node->getOpacity(), node->isVisible()});
    }
    return children;
}

void expectChildren(const engine::Node* popup, const std::vector<Child>& expected) {
    const std::vector<Child> seen = childrenOf(popup);
    // ASSERT leaves this function when the counts differ, which keeps the loop from reading past
    // the shorter list; the calling test goes on. Exact float comparison works here because the
    // expected values are whole numbers or 0.5.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(expected[i].image);
        EXPECT_EQ(seen[i].image, expected[i].image);
        EXPECT_EQ(seen[i].x, expected[i].x);
        EXPECT_EQ(seen[i].y, expected[i].y);
        EXPECT_EQ(seen[i].anchorX, expected[i].anchorX);
        EXPECT_EQ(seen[i].anchorY, expected[i].anchorY);
        EXPECT_EQ(seen[i].z, expected[i].z);
        EXPECT_EQ(seen[i].opacity, expected[i].opacity);
        EXPECT_EQ(seen[i].visible, expected[i].visible);
    }
}

// Popup cannot be deduced from the argument, so the caller has to name it, as in
// open<BonusEventPopup>(screen).
template <class Popup>
Popup* open(engine::Layer* screen) {
    Popup* const popup = Popup::create();
    screen->addChild(popup, 1000);
    return popup;
}

TEST(PopupLayout, EnglishNodesInDrawingOrder) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    // Set before NewWeaponPopup is opened, since its list below expects the pictures for this
    // value: book/aura9.png and weapon/weapon9.png.
    world.set("newweaponlv", 9);

    // The background starts with opacity 0, and the other two pictures are centred at x -1000 and
    // 1000, outside the 640 wide design area.
    const auto* const event = open<BonusEventPopup>(screen);
    EXPECT_STREQ(event->typeName(), "BonusEventPopup");
    expectChildren(event, {
                              {"ingame/bonusbackground.png", 0, 0, 0, 0, 1, 0, true},
                              {"ingame/engbonuschar1.png", -1000, 770, 0.5f, 0.5f, 3, 255, true},
                              {"ingame/engbonuschar2.png", 1000, 380, 0.5f, 0.5f, 3, 255, true},
                          });

    const auto* const tutorial = open<BonusTutorialPopup>(screen);
    EXPECT_STREQ(tutorial->typeName(), "BonusTutorialPopup");
    expectChildren(tutorial, {
                                 {"ingame/blackbackground.png", 0, 0, 0, 0, 1, 165, true},
                                 {"ingame/engbonustutorialpopup.png", 55, 358, 0, 0, 2, 255, true},
                                 {"ingame/xbuttoncover.png", 539, 631, 0, 0, 100, 255, false},
                             });

    const auto* const reference = open<BonusReferencePopup>(screen);
    EXPECT_STREQ(reference->typeName(), "BonusReferencePopup");
    expectChildren(reference, {
                                  {"ingame/blackbackground.png", 0, 0, 0, 0, 1, 165, true},
                                  {"popup/engbonustimepopup.png", 320, 518, 0.5f, 0.5f, 2, 255, true},
                              });

    // Two kinds of unseen node are told apart here: the aura and the weapon are visible with
    // opacity 0, while the last two pictures have opacity 255 but are not visible.
    const auto* const newWeapon = open<NewWeaponPopup>(screen);
    expectChildren(newWeapon, {
                                  {"ingame/newweaponbackground.png", 0, 0, 0, 0, 0, 255, true},
                                  {"book/aura9.png", 320, 520, 0.5f, 0.5f, 1, 0, true},
                                  {"weapon/weapon9.png", 320, 520, 0.5f, 0.5f, 2, 0, true},
                                  {"ingame/engnewchar1.png", 320, 880, 0.5f, 0.5f, 3, 255, false},
                                  {"ingame/engnewchar2.png", 320, 130, 0.5f, 0.5f, 3, 255, false},
                              });
}

TEST(PopupLayout, PicturesWithTextFollowTheDeviceLanguage) {
    struct Case {
        int language;
        std::vector<std::string> images;
    };
    // Language 8 expects the plain file names, 9 the prefix jap and 2 the prefix eng.
    const Case cases[] = {
        {8,
         {"ingame/bonuschar1.png", "ingame/bonuschar2.png", "ingame/bonustutorialpopup.png",
          "popup/bonustimepopup.png", "ingame/newchar1.png", "ingame/newchar2.png"}},
        {9,
         {"ingame/japbonuschar1.png", "ingame/japbonuschar2.png", "ingame/japbonustutorialpopup.png",
          "popup/japbonustimepopup.png", "ingame/japnewchar1.png", "ingame/japnewchar2.png"}},
        {2,
         {"ingame/engbonuschar1.png", "ingame/engbonuschar2.png", "ingame/engbonustutorialpopup.png",
          "popup/engbonustimepopup.png", "ingame/engnewchar1.png", "ingame/engnewchar2.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testsupport::WorldOptions options;
        options.language = c.language;
        // The language goes in through the options, so it is in place before a popup picks its
        // pictures. The world is destroyed at the end of each pass, so no popup of one language is
        // left for the next.
        testsupport::TestWorld world(options);
        engine::Layer* const screen = openerScreen(world);
        open<BonusEventPopup>(screen);
        open<BonusTutorialPopup>(screen);
        open<BonusReferencePopup>(screen);
        open<NewWeaponPopup>(screen);
        for (const std::string& image : c.images) EXPECT_NE(findImage(screen, image), nullptr) << image;
    }
}

}  // namespace
