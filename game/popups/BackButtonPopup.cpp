/*
 * Asks the player, on the back key, whether to leave the game, and offers a way to the maker's
 * page instead. The static opener checks that the key is free, locks it and puts the popup on the
 * given screen; build then lays out the pictures. Closing, opening the maker's page and a second
 * back key each remove the popup, while the exit button ends the game through the director.
 */
#include "popups/BackButtonPopup.h"

#include <array>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "text/Localized.h"
#include "ui/MakerPage.h"
#include "ui/PopupFrame.h"

namespace {

constexpr std::int32_t kCloseButton = 1;
constexpr std::int32_t kExitButton = 2;
constexpr std::int32_t kGameListButton = 3;
// The four numbers are left, right, bottom and top, so the close button is 66 wide and 66 high.
constexpr std::array<popupframe::PopupButton, 3> kButtons{{
    {kCloseButton, 539, 605, 695, 761, "ingame/xbuttoncover.png", popupframe::PressSound::Close},
    {kExitButton, 270, 370, 463, 519, "popup/buycover.png", popupframe::PressSound::Click},
    {kGameListButton, 114, 276, 100, 262, "ingame/birddownloadcover.png", popupframe::PressSound::Start},
}};

constexpr engine::Vec2 kPanelCorner{55.0f, 431.0f};

// Only the question's text differs between languages; it lies exactly over the panel.
const char* questionImage() {
    // Any language other than Korean or Japanese gets the English picture.
    const int language = localized::language();
    if (language == localized::kKorean) return "ingame/korendchar.png";
    if (language == localized::kJapanese) return "ingame/japendchar.png";
    return "ingame/engendchar.png";
}

}  // namespace

void BackButtonPopup::openByBackKey(int keyCode, engine::Node* screen, Sound& sound, SaveData& savedata) {
    // A refused key returns before the sound and the lock, so it leaves no trace.
    if (!popupframe::backKeyFree(keyCode, savedata)) return;
    sound.clicksound();
    popupframe::lockBackKey(savedata);
    BackButtonPopup* const popup = create();
    if (popup == nullptr) return;
    popup->setAnchorPoint({0.0f, 0.0f});
    popup->setPosition(0.0f, 0.0f);
    screen->addChild(popup, kZOrder);
}

bool BackButtonPopup::build() {
    popupframe::addBackdrop(this);
    // The question is added before the panel, so its z order has to keep it in front.
    popupframe::addPicture(this, questionImage(), kPanelCorner, 3);
    popupframe::addPicture(this, "ingame/endpopup.png", kPanelCorner, popupframe::kPanelZ);
    buttoncover = popupframe::addPressCover(this);
    // This corner equals the left and bottom of the kGameListButton rectangle; move both together
    // or presses will miss the picture.
    gamelistimage = popupframe::addPicture(this, makerpage::buttonImage(), {114.0f, 100.0f}, 99);
    return true;
}

std::span<const popupframe::PopupButton> BackButtonPopup::buttons() const { return kButtons; }

void BackButtonPopup::pressed(std::int32_t button) {
    switch (button) {
        case kCloseButton: removeFromParent(); break;
        // Every value is in the store already; the director commits it as the game ends.
        case kExitButton: engine::Director::getInstance()->end(); break;
        case kGameListButton:
            makerpage::open();
            removeFromParent();
            break;
        default: break;
    }
}

// The back key closes the question; it never ends the game.
void BackButtonPopup::backKey() {
    // The lock and the sound use the popup's members, so they come before the removal, which may
    // destroy it.
    popupframe::lockBackKey(savedata);
    sound.xbuttonsound();
    removeFromParent();
}
