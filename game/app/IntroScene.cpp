/*
 * Runs the title screen as frame-counted animations and leaves it when the start button is
 * pressed. Two weapons slide together, puff and merge in an endless loop; the first merge also
 * starts a one-way chain kept in titlestep: the title drops, the start button rises, then the
 * caption blinks and touches count. The frame method calls these stages in chain order, so a step
 * finished by one stage is picked up by the next in the same frame. A press fades the screen to
 * black and then moves on to the story or the forge.
 */
#include "app/IntroScene.h"

#include <array>

#include "app/StoryScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "forge/GameScene.h"
#include "popups/BackButtonPopup.h"
#include "text/Localized.h"
#include "ui/Anchors.h"
#include "ui/BlackCover.h"
#include "ui/PopupFrame.h"

namespace {

// Values of titlestep. They only move upwards, one at a time, and only build sets them back to 0.
constexpr std::int32_t kWeaponsOnly = 0;
constexpr std::int32_t kTitleDropping = 1;
constexpr std::int32_t kStartButtonRising = 2;
constexpr std::int32_t kReady = 3;

// The two weapons start at the sides and meet in the middle, two units a frame each.
constexpr std::int32_t kLeftWeaponStart = 100;
// Both weapons need 110 frames to the middle: (320 - 100) / 2 and (540 - 320) / 2. The meeting is
// tested by equality on the left weapon alone, so the distances must stay equal and divisible by
// the step.
constexpr std::int32_t kRightWeaponStart = 540;
constexpr std::int32_t kWeaponsMeet = 320;
constexpr std::int32_t kWeaponStep = 2;
constexpr float kWeaponY = 500.0f;
constexpr float kWeaponScale = 0.35f;

// Frames after the meeting: the puff's pictures, the merged weapon, and the start of a new round.
constexpr std::int32_t kMergedWeaponFrame = 15;
constexpr std::int32_t kNewRoundFrame = 90;

constexpr float kTitleStartScale = 10.0f;
constexpr double kTitleAcceleration = 0.01;

constexpr float kStartButtonX = 195.0f;
// The button climbs in tens, and the sound and slow heights are tested by equality, so both must
// lie a multiple of 10 above the start: -80 after 15 frames, 170 after 40.
constexpr std::int32_t kStartButtonStartY = -230;
constexpr std::int32_t kStartButtonSoundY = -80;
constexpr std::int32_t kStartButtonSlowY = 170;
constexpr std::int32_t kStartButtonTopY = 175;

constexpr std::int32_t kBlinkDim = 15;
constexpr std::int32_t kBlinkBright = 30;

constexpr std::int32_t kStoryPassed = 1;

// The start button's rectangle (inclusive) in design units.
constexpr std::int32_t kStartButtonId = 1;
// The left and lower edges, 195 and 175, repeat the button's resting place; move them together
// with kStartButtonX and kStartButtonTopY.
constexpr std::array<popupframe::PopupButton, 1> kStartButton{
    {{kStartButtonId, 195, 445, 175, 325, nullptr, popupframe::PressSound::Start}}};

// Returns the sprite so that it can be created, placed and added in one expression. The sprite
// must not be null.
engine::Sprite* placed(engine::Sprite* sprite, engine::Vec2 anchor, float x, float y) {
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(x, y);
    return sprite;
}

using anchors::kLowerLeft;
using anchors::kCentre;

}  // namespace

engine::Scene* IntroScene::createScene() { return popupframe::sceneWith(create()); }

bool IntroScene::build() {
    titlescale = kTitleStartScale;
    titlespeed = 0.0f;
    weaponx = {kLeftWeaponStart, kRightWeaponStart};
    titlestep = kWeaponsOnly;
    puffcnt = 0;
    puffonoff = 0;
    blinkcnt = 0;
    startbuttony = kStartButtonStartY;
    scenechange = 0;

    // An advertisement handshake left over from the last run is stale now.
    savedata.setnowadsvalue(0);
    // "whatads" is left alone here, so a reward reported late can still match its offer.
    savedata.setadsSceneonoff(0);
    // A fresh installation hears music and effects from the start.
    if (savedata.getmarkethpfull() == 0) {
        // This scene never changes the value tested, so both sounds are switched on again at every
        // opening for as long as it reads 0.
        savedata.seteffectsoundonoff(1);
        savedata.setbackgroundsoundonoff(1);
    }

    // Must come after the resets above: the weapons and the start button are placed from weaponx
    // and startbuttony.
    buildNodes();
    return true;
}

void IntroScene::buildNodes() {
    addChild(placed(engine::Sprite::create("intro/startbackground.png"), kLowerLeft, 0, 0), 0);

    titleimage = placed(engine::Sprite::create(localized::image("intro/title.png")), kCentre, 327, 785);
    titleimage->setScale(kTitleStartScale);
    titleimage->setVisible(false);
    addChild(titleimage, 5);

    for (std::size_t i = 0; i < weaponimage.size(); ++i) {
        weaponimage[i] = placed(engine::Sprite::create("weapon/weapon1.png"), kCentre,
                                static_cast<float>(weaponx[i]), kWeaponY);
        weaponimage[i]->setScale(kWeaponScale);
        addChild(weaponimage[i], 1);
    }
    weaponimage[1]->setFlippedX(true);

    startbutton = placed(engine::Sprite::create("intro/startbutton.png"), kLowerLeft, kStartButtonX,
                         static_cast<float>(startbuttony));
    addChild(startbutton, 2);

    // Waits at the button's final height, not its starting one, because presses count only once
    // the button has risen.
    buttoncover = placed(engine::Sprite::create("intro/startbuttoncover.png"), kLowerLeft, kStartButtonX,
                         static_cast<float>(kStartButtonTopY));
    buttoncover->setVisible(false);
    addChild(buttoncover, 3);

    // Has no picture until the button arrives, so no caption shows before then.
    startchar = placed(engine::Sprite::create(), kCentre, 320, 118);
    addChild(startchar, 1);

    // Starts opaque above the scene's other nodes; opening clears it and closing darkens it again.
    blackbackground = placed(engine::Sprite::create("ingame/blackbackground.png"), kLowerLeft, 0, 0);
    blackbackground->setOpacity(blackcover::kOpaque);
    addChild(blackbackground, 100);
    opening.run(blackcover::fadeIn(blackbackground));

    datadelete = placed(engine::Sprite::create(localized::image("intro/datadelete.png")), kCentre, 320, 50);
    datadelete->setVisible(false);
    addChild(datadelete, 10);
}

// ---------------------------------------------------------------------------------------------
// Each frame

void IntroScene::tick(float /*delta*/) {
    if (savedata.getbackbuttoncnt() > 0) savedata.addbackbuttoncnt(-1);

    opening.step();
    slideWeapons();
    mergeWeapons();
    dropTitle();
    raiseStartButton();
    blinkCaption();
    closing.step();  // the last of the frame: it may leave for the next scene
}

void IntroScene::slideWeapons() {
    if (puffonoff != 0) return;
    weaponx[0] += kWeaponStep;
    weaponx[1] -= kWeaponStep;
    for (std::size_t i = 0; i < weaponimage.size(); ++i) {
        weaponimage[i]->setPosition(static_cast<float>(weaponx[i]), kWeaponY);
    }
    // The left sprite now plays the puff and then the merged weapon, while the right one hides
    // until the next round.
    if (weaponx[0] == kWeaponsMeet) {
        sound.pungsound();
        puffonoff = 1;
        weaponimage[1]->setVisible(false);
        weaponimage[0]->setScale(1.0f);
        weaponimage[0]->setImage("ingame/pung1.png");
    }
}

void IntroScene::mergeWeapons() {
    if (puffonoff != 1) return;
    // Already counts in the frame of the meeting, which is puff frame 1. A whole round therefore
    // lasts 110 + 89 = 199 frames.
    ++puffcnt;
    engine::Sprite* const merged = weaponimage[0];
    switch (puffcnt) {
        case 3: merged->setImage("ingame/pung2.png"); break;
        case 6: merged->setImage("ingame/pung3.png"); break;
        case 9: merged->setImage("ingame/pung4.png"); break;
        case 12: merged->setImage("ingame/pung5.png"); break;
        case kMergedWeaponFrame:
            merged->setScale(kWeaponScale);
            merged->setImage("weapon/weapon2.png");
            // Only the first merge, on frame 124, may start the title. Without this test the
            // second, on frame 323, would set a ready screen back to dropping, and a title resting
            // at exactly 1 never lands again, leaving the start button dead.
            if (titlestep == kWeaponsOnly) titlestep = kTitleDropping;
            break;
        case kNewRoundFrame:
            weaponx = {kLeftWeaponStart, kRightWeaponStart};
            for (std::size_t i = 0; i < weaponimage.size(); ++i) {
                weaponimage[i]->setPosition(static_cast<float>(weaponx[i]), kWeaponY);
            }
            puffonoff = 0;
            weaponimage[1]->setVisible(true);
            merged->setImage("weapon/weapon1.png");
            puffcnt = 0;
            break;
        default: break;
    }
}

void IntroScene::dropTitle() {
    if (titlestep != kTitleDropping) return;
    titleimage->setVisible(true);
    // The speed grows in double precision and is kept as a float: the drop lands on its frame.
    titlespeed = static_cast<float>(static_cast<double>(titlespeed) + kTitleAcceleration);
    // The scale loses 0.01, 0.02, 0.03 and so on. After 41 frames 8.61 is gone and 1.39 remains;
    // the 42nd takes it to about 0.97, which counts as the landing and is set to 1. Landing needs
    // the scale to pass below 1, not just reach it.
    if (titlescale > 1.0f) titlescale -= titlespeed;
    if (titlescale < 1.0f) {
        sound.titlesound();
        titlescale = 1.0f;
        titlestep = kStartButtonRising;
    }
    titleimage->setScale(titlescale);
}

void IntroScene::raiseStartButton() {
    if (titlestep != kStartButtonRising) return;
    if (startbuttony <= kStartButtonTopY - 1) {
        if (startbuttony == kStartButtonSoundY) sound.buttonupsound();
        // Tested before the step of ten: in the other order a button at 160 would go to 170 and
        // 175 in one frame. As it stands, the 41st frame makes the last short step.
        if (startbuttony == kStartButtonSlowY) startbuttony += 5;
        if (startbuttony <= kStartButtonSlowY - 1) startbuttony += 10;
    }
    startbutton->setPosition(kStartButtonX, static_cast<float>(startbuttony));
    if (startbuttony == kStartButtonTopY) {
        titlestep = kReady;
        datadelete->setVisible(true);
        startchar->setImage(localized::image("intro/startchar1.png"));
    }
}

void IntroScene::blinkCaption() {
    if (titlestep != kReady) return;
    // The count starts in the frame the button arrives. The second picture shows from 15 to 29,
    // and the first returns at 30, where the cycle restarts.
    ++blinkcnt;
    if (blinkcnt == kBlinkDim) startchar->setImage(localized::image("intro/startchar2.png"));
    if (blinkcnt == kBlinkBright) {
        startchar->setImage(localized::image("intro/startchar1.png"));
        blinkcnt = 0;
    }
}

// The story is told until the forge has been started once. Asked again every frame until the
// next scene could be made: the director retires this one after the frame it is replaced in.
void IntroScene::goToNextScene() {
    // Any value other than 1 leads to the story.
    engine::Scene* const next =
        savedata.getstoryonoff() == kStoryPassed ? GameScene::createScene() : StoryScene::createScene();
    if (next != nullptr) engine::Director::getInstance()->replaceScene(next);
}

// ---------------------------------------------------------------------------------------------
// Input

std::span<const popupframe::PopupButton> IntroScene::buttons() const { return kStartButton; }

// The start button takes a touch once it has risen, and until it was released on.
bool IntroScene::pressable(const popupframe::PopupButton& /*button*/) const {
    return titlestep == kReady && scenechange != 1;
}

void IntroScene::pressed(std::int32_t button) {
    if (button != kStartButtonId) return;
    // Set before the fade starts, so pressable refuses further touches and a second press cannot
    // restart it.
    scenechange = 1;
    sound.scenesound();
    closing.run(engine::sequence(blackcover::fadeOut(blackbackground),
                                 engine::repeat(engine::call([this] { goToNextScene(); }))));
}

// Passed on at every title step and also during the closing fade; this scene adds no condition of
// its own.
void IntroScene::onKeyReleased(int keyCode) { BackButtonPopup::openByBackKey(keyCode, this, sound, savedata); }
