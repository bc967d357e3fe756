#include "book/NewWeaponPopup.h"

#include <cstdio>
#include <string>

#include "ads/HostActivity.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "ui/Anchors.h"
#include "ui/NodeLayout.h"
#include "ui/PopupFrame.h"

namespace {

using anchors::kCentre;
using anchors::kLowerLeft;

constexpr const char* kLevelKey = "newweaponlv";

constexpr float kWeaponX = 320.0f;
constexpr float kWeaponY = 520.0f;
constexpr float kTitle1Y = 880.0f;
constexpr float kTitle2Y = 130.0f;
constexpr int kBackgroundZ = 0;
constexpr int kAuraZ = 1;
constexpr int kWeaponZ = 2;
constexpr int kTitleZ = 3;

constexpr std::int32_t kFadeStep = 2;
constexpr std::int32_t kFullOpacity = 255;
constexpr double kZoomAcceleration = 0.01;
constexpr std::int32_t kWaiting = 3;

// From this level up a closing asks for a full-screen advertisement; a count of closings above
// kCountKept is lowered by kCountTaken, since this advertisement stands in for part of that pace.
constexpr std::int32_t kAdvertisedAbove = 4;
constexpr std::int32_t kCountKept = 10;
constexpr std::int32_t kCountTaken = 5;

std::string levelImage(const char* format, std::int32_t level) {
    char name[48];
    std::snprintf(name, sizeof name, format, static_cast<int>(level));
    return name;
}

// One title's zoom for a frame: faster every frame; once below 1 it lands at 1. Returns whether
// it landed in this frame.
bool zoomTitle(float& scale, float& speed) {
    speed = static_cast<float>(static_cast<double>(speed) + kZoomAcceleration);
    if (scale > 1.0f) scale -= speed;
    if (scale < 1.0f) {
        scale = 1.0f;
        return true;
    }
    return false;
}

}  // namespace

NewWeaponPopup::NewWeaponPopup() : Popup(Listens::KeysAndTouches, Ticks::EveryFrame) {}
NewWeaponPopup::~NewWeaponPopup() = default;

engine::Scene* NewWeaponPopup::createScene() { return popupframe::sceneWith(create()); }

void NewWeaponPopup::setnewweaponlv(std::int32_t level) {
    engine::UserDefault::getInstance()->setIntegerForKey(kLevelKey, level);
}

std::int32_t NewWeaponPopup::getnewweaponlv() const {
    return engine::UserDefault::getInstance()->getIntegerForKey(kLevelKey);
}

void NewWeaponPopup::showFullScreenAd() { HostActivity::fullads2(); }

bool NewWeaponPopup::build() {
    showstep = 0;
    weaponalpha = 0;
    title1scale = 10.0f;
    title2scale = 10.0f;
    title1speed = 0.0f;
    title2speed = 0.0f;

    sound.evolutionsound();

    addLayoutNode(this, {"ingame/newweaponbackground.png", false, kLowerLeft, {0.0f, 0.0f}, kBackgroundZ, true});

    // Any stored level only changes the file names; a missing picture draws nothing.
    const std::int32_t level = getnewweaponlv();
    const std::string weapon = levelImage("weapon/weapon%i.png", level);
    const std::string aura = levelImage("book/aura%i.png", level);
    newweaponimage = addLayoutNode(this, {weapon.c_str(), false, kCentre, {kWeaponX, kWeaponY}, kWeaponZ, true});
    newweaponimage->setOpacity(0);
    auraimage = addLayoutNode(this, {aura.c_str(), false, kCentre, {kWeaponX, kWeaponY}, kAuraZ, true});
    auraimage->setOpacity(0);
    titleimage1 = addLayoutNode(this, {"ingame/newchar1.png", true, kCentre, {kWeaponX, kTitle1Y}, kTitleZ, false});
    titleimage2 = addLayoutNode(this, {"ingame/newchar2.png", true, kCentre, {kWeaponX, kTitle2Y}, kTitleZ, false});

    return true;
}

// The three steps run in order within one frame, so a step that ends lets the next one start in
// the same frame: full opacity on frame 127, titles landing on frames 168 and 209.
void NewWeaponPopup::tick(float /*delta*/) {
    if (showstep == 0) {
        if (weaponalpha <= kFullOpacity - 1) {
            weaponalpha += kFadeStep;
            if (weaponalpha > kFullOpacity - 2) weaponalpha = kFullOpacity;
        }
        newweaponimage->setOpacity(popupframe::opacityOf(weaponalpha));
        auraimage->setOpacity(popupframe::opacityOf(weaponalpha));
        if (weaponalpha == kFullOpacity) showstep = 1;
    }
    if (showstep == 1) {
        titleimage1->setVisible(true);
        if (zoomTitle(title1scale, title1speed)) {
            sound.newweapontitlesound();
            showstep = 2;
        }
        titleimage1->setScale(title1scale);
    }
    if (showstep == 2) {
        titleimage2->setVisible(true);
        if (zoomTitle(title2scale, title2speed)) {
            sound.newweapontitlesound();
            showstep = kWaiting;
        }
        titleimage2->setScale(title2scale);
    }
}

// Taps before both titles have landed do nothing.
void NewWeaponPopup::onTouchEnded(engine::Touch* /*touch*/) {
    if (showstep != kWaiting) return;
    advertisementRule();
    sound.resumeSounds();  // the forge paused its music before it pushed this scene
    leave();
}

void NewWeaponPopup::backKey() {
    if (showstep != kWaiting) return;
    advertisementRule();
    sound.resumeSounds();
    popupframe::lockBackKey(savedata);
    leave();
}

void NewWeaponPopup::advertisementRule() {
    if (getnewweaponlv() <= kAdvertisedAbove) return;
    if (savedata.getsavefulladscnt() > kCountKept) savedata.addsavefulladscnt(-kCountTaken);
    showFullScreenAd();
}

void NewWeaponPopup::leave() {
    sound.bookexitsound();
    // Only the scene that holds this popup is popped, and only once: after the pop the popup is
    // no longer running.
    if (isRunning()) engine::Director::getInstance()->popScene();
}
