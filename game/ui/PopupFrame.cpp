/*
 * Shared building blocks for popups: listener wiring, picture nodes, the press, follow and release
 * steps of a button table, and the back key lock. The three button steps keep no state of their
 * own; they pass the held id and the cover along in the caller's ButtonHold, and expect to run in
 * touch order. The lock and the closing count live in the save store, so they carry over from one
 * popup to the next.
 */
#include "ui/PopupFrame.h"

#include <utility>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"
#include "text/Localized.h"

namespace popupframe {

// All four edges count as inside, and locationy shifts only the vertical ones: with bottom 100,
// top 150 and locationy 20, a touch hits from y 120 to 170.
bool isInside(const PopupButton& button, engine::Vec2 location, std::int32_t locationy) {
    // Widened first: a locationy near the 32-bit ends must not overflow the bounds.
    const double bottom = static_cast<double>(button.bottom) + locationy;
    const double top = static_cast<double>(button.top) + locationy;
    const double x = location.x;
    const double y = location.y;
    return button.left <= x && x <= button.right && bottom <= y && y <= top;
}

engine::Scene* sceneWith(engine::Node* popup) {
    // Checked first, so a popup that could not be made gives no scene instead of an empty one.
    if (popup == nullptr) return nullptr;
    engine::Scene* const scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(popup);
    return scene;
}

bool addKeyboardListener(engine::Node* popup, std::function<void(int)> onKeyReleased) {
    engine::KeyboardListener* const listener = engine::KeyboardListener::create();
    if (listener == nullptr) return false;
    listener->onKeyReleased = std::move(onKeyReleased);
    engine::Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, popup);
    return true;
}

namespace {

bool addTouchListener(engine::Node* popup, TouchHandlers handlers, bool swallows) {
    engine::TouchListener* const listener = engine::TouchListener::create();
    if (listener == nullptr) return false;
    // The one difference between the two public variants: whether a touch this popup takes still
    // reaches the listeners behind it.
    listener->setSwallowTouches(swallows);
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    engine::Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, popup);
    return true;
}

}  // namespace

bool addSwallowingTouchListener(engine::Node* popup, TouchHandlers handlers) {
    return addTouchListener(popup, std::move(handlers), true);
}

bool addSharedTouchListener(engine::Node* popup, TouchHandlers handlers) {
    return addTouchListener(popup, std::move(handlers), false);
}

engine::Sprite* addBackdrop(engine::Node* popup, std::uint8_t opacity, int z) {
    engine::Sprite* const backdrop = engine::Sprite::create(kBackdropImage);
    // With the anchor in the corner, position 0,0 lines up the picture's lower left with the
    // popup's origin.
    backdrop->setAnchorPoint({0.0f, 0.0f});
    backdrop->setPosition(0.0f, 0.0f);
    backdrop->setOpacity(opacity);
    popup->addChild(backdrop, z);
    return backdrop;
}

engine::Sprite* addPicture(engine::Node* popup, const std::string& image, engine::Vec2 lowerLeft, int z) {
    engine::Sprite* const picture = engine::Sprite::create(image);
    picture->setAnchorPoint({0.0f, 0.0f});
    picture->setPosition(lowerLeft);
    popup->addChild(picture, z);
    return picture;
}

engine::Sprite* addPanel(engine::Node* popup, const std::string& koreanImage, engine::Vec2 lowerLeft, int z) {
    return addPicture(popup, localized::image(koreanImage), lowerLeft, z);
}

engine::Sprite* addCentredPanel(engine::Node* popup, const std::string& koreanImage, engine::Vec2 centre,
                                int z) {
    engine::Sprite* const panel = engine::Sprite::create(localized::image(koreanImage));
    // No anchor is set here, so the position is the picture's middle, unlike in addPicture.
    panel->setPosition(centre);
    popup->addChild(panel, z);
    return panel;
}

engine::Sprite* addPressCover(engine::Node* popup, const std::string& image, engine::Vec2 lowerLeft) {
    engine::Sprite* const cover = addPicture(popup, image, lowerLeft, kCoverZ);
    cover->setVisible(false);
    return cover;
}

engine::Sprite* addPressCover(engine::Node* popup) {
    // Starts without a picture; pressButtons gives it one from the pressed button's cover entry.
    engine::Sprite* const cover = engine::Sprite::create();
    cover->setVisible(false);
    popup->addChild(cover, kCoverZ);
    return cover;
}

void pressButtons(std::span<const PopupButton> buttons, engine::Vec2 location, const ButtonHold& hold,
                  const PressCheck& check) {
    // The loop does not stop at the first hit. If buttons 1 and 2 overlap and both pass the check,
    // both checks run and buttonwhat ends as 2.
    for (const PopupButton& button : buttons) {
        // The hit test comes first because the check may play a sound, which must not happen for
        // buttons away from the finger.
        if (!isInside(button, location, hold.locationy) || !check(button)) continue;
        if (button.cover != nullptr) {
            // A new picture puts the anchor back to the centre: the corner goes on afterwards.
            // The cover lives in the popup's own space, so locationy (which brings screen touches
            // into that space) is not added to its place.
            hold.buttoncover->setImage(button.cover);
            hold.buttoncover->setAnchorPoint({0.0f, 0.0f});
            hold.buttoncover->setPosition(static_cast<float>(button.left), static_cast<float>(button.bottom));
        }
        hold.buttoncover->setVisible(true);
        hold.buttonwhat = button.id;
    }
}

// Leaving the button only hides the cover; buttonwhat stays, so sliding back in shows it again and
// the release still counts.
void followButtons(std::span<const PopupButton> buttons, engine::Vec2 location, const ButtonHold& hold) {
    for (const PopupButton& button : buttons) {
        if (hold.buttonwhat != button.id) continue;
        hold.buttoncover->setVisible(isInside(button, location, hold.locationy));
    }
}

std::int32_t releaseButtons(std::span<const PopupButton> buttons, engine::Vec2 location,
                            const ButtonHold& hold) {
    // Hidden whether or not the release hits, so the cover must exist even when nothing is held.
    // buttonwhat is left for the caller to clear.
    hold.buttoncover->setVisible(false);
    for (const PopupButton& button : buttons) {
        if (hold.buttonwhat == button.id && isInside(button, location, hold.locationy)) return button.id;
    }
    // 0 means no button, so no table entry can use 0 as its id.
    return 0;
}

bool backKeyFree(int keyCode, const SaveData& savedata) {
    return keyCode == engine::kKeyBack && savedata.getbackbuttoncnt() == 0;
}

// The frames are added to what is left in the store, so two locks in a row add up. backKeyFree
// refuses the key until the count reads exactly 0.
void lockBackKey(SaveData& savedata) { savedata.addbackbuttoncnt(kBackKeyLockFrames); }

void countClosing(SaveData& savedata) { savedata.addsavefulladscnt(1); }

std::uint8_t opacityOf(std::int32_t value) {
    // Keeps the low eight bits, so values wrap instead of clamping: 255 stays 255, 256 gives 0,
    // 300 gives 44 and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

}  // namespace popupframe
