#include "forge/GameScene.h"

#include <cstdlib>
#include <string>

#include "ads/HostActivity.h"
#include "text/Localized.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "forge/DigitLayout.h"
#include "forge/ForgeButtons.h"
#include "forge/ForgeRules.h"
#include "forge/ForgeWarnings.h"
#include "forge/HitTest.h"
#include "forge/PictureNames.h"
#include "forge/Placement.h"
#include "forge/WeaponSizes.h"
#include "popups/BonusEventPopup.h"
#include "popups/BonusTutorialPopup.h"

namespace {

// What an anvil slot holds.
constexpr std::int32_t kEmptySlot = 0;
constexpr std::int32_t kHammerAtWork = 10000;

constexpr std::int32_t kNoWeaponHeld = 99;
constexpr std::int32_t kTutorialOver = 100;
constexpr std::int32_t kBonusRunning = 3;

// Depth bands of the forge's own nodes and of the popups it opens.
constexpr int kZBackground = 0;
constexpr int kZBlackCover = 2000;
constexpr int kZMakeButton = 200;
constexpr int kZButtonCover = 201;
constexpr int kZEmptyOrHammer = 100;
constexpr int kZHeldWeapon = 101;
constexpr int kZWeaponBase = 10;
constexpr int kZLevel10Hint = 1200;
constexpr int kZTutorialMessage = 500;
constexpr int kZBonusTutorialPopup = 1000;
constexpr int kZBonusEventPopup = 1001;

// The stamina bar: a crop of this picture from its left edge, full at 184 wide.
constexpr const char* kStaminaColour = "ingame/hpcolor.png";
constexpr float kStaminaBarFull = 184.0f;
constexpr float kStaminaBarHeight = 60.0f;

constexpr int kFadeStep = 30;
constexpr int kFadeLast = 15;
constexpr int kMusicDelayFrames = 7;
constexpr int kFramesPerSecond = 60;
constexpr int kFullAdsPace = 19;  // more closings than this show a full-screen advertisement

// The hammer's swing: down 10 degrees a frame to 90, back up 2 a frame; five strokes.
constexpr std::int32_t kSwingDown = 10;
constexpr std::int32_t kSwingUp = 2;
constexpr std::int32_t kSwingDepth = 90;
constexpr std::int32_t kHalfStrokes = 10;

constexpr std::int32_t kRisingGoldFrames = 70;
constexpr std::int32_t kRisingGoldHeight = 50;
constexpr std::int32_t kRisingGoldSpeed = 2;

constexpr std::int32_t kBonusExtension = 50;
constexpr std::int32_t kFirstBonusLevel = 8;
constexpr std::int32_t kBonusTutorialLevel = 7;
constexpr std::int32_t kHintLevel = 10;
constexpr std::int32_t kFirstPopupLevel = 3;  // new weapons from this level up are announced

long randomNumber() { return lrand48(); }
const RandomDraw& gameRandom() {
    static const RandomDraw draw = randomNumber;
    return draw;
}

bool isWeaponLevel(std::int32_t value) { return value >= 1 && value <= kTopWeaponLevel; }

constexpr std::int32_t kBlinkOn = 10;
constexpr std::int32_t kBlinkOff = 20;
constexpr std::int32_t kLabelBlinkFrames = 99;

constexpr std::int32_t kStaminaEmptyLabelOnly = 0;
constexpr std::int32_t kStaminaEmptyMessage = 1;

engine::Sprite* addSprite(engine::Node* parent, engine::Sprite* sprite, int zOrder) {
    parent->addChild(sprite, zOrder);
    return sprite;
}

engine::Sprite* place(engine::Sprite* sprite, engine::Vec2 anchor, float x, float y) {
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(x, y);
    return sprite;
}

void showPicture(engine::Sprite* sprite, const std::string& file, engine::Vec2 anchor) {
    sprite->setImage(file);
    sprite->setAnchorPoint(anchor);
}

constexpr engine::Vec2 kLowerLeft{0.0f, 0.0f};
constexpr engine::Vec2 kUpperLeft{0.0f, 1.0f};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

GameScene* GameScene::create() {
    GameScene* const scene = new GameScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

engine::Scene* GameScene::createScene() {
    engine::Scene* const scene = engine::Scene::create();
    GameScene* const layer = create();
    if (scene == nullptr || layer == nullptr) return nullptr;
    scene->addChild(layer, 0);
    return scene;
}

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    srand48(engine::nowWholeSeconds());

    tutorialclickcnt = 0;
    musicdelay = 0;
    blackopacity = 255;
    buttonwhat = 0;
    hpcnt = 0;
    touchrect = {-1, -1, 1, 1};
    touchweapon = kNoWeaponHeld;
    warningwhat = 0;
    warningcnt = 0;
    hpblinkcnt = 0;
    hammerlv = 0;
    secondcnt = 0;
    hpblinkonly = 0;
    tutorialtimer = 0;
    lv10warningonoff = 0;

    // A message left by the advertisement scene or another screen is stale once the forge starts.
    savedata.setnowadsvalue(0);
    savedata.setadsSceneonoff(0);
    savedata.setredreset(0);
    if (savedata.getmarkethpfull() == 0) savedata.writeFirstStartValues();
    fulladsinit();

    engine::EventDispatcher* const dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::KeyboardListener* const keys = engine::KeyboardListener::create();
    if (keys == nullptr) return false;
    keys->onKeyReleased = [this](int keyCode) { onKeyReleased(keyCode); };
    dispatcher->addListenerWithSceneGraphPriority(keys, this);

    for (int slot = 0; slot < kSlots; ++slot) {
        making[slot] = 0;
        getgoldcnt[slot] = 0;
        getgold[slot] = 0;
        hammerangle[slot] = 0;
        hammerstep[slot] = 0;
        pungcnt[slot] = 0;
        leftright[slot] = 0;
        upgradecnt[slot] = 0;
        getgoldrise[slot] = 0;
        weaponrect[slot] = {0, -100, 0, 0};
    }
    weaponsizeFunction();
    leftrightrandFunction();

    engine::TouchListener* const touches = engine::TouchListener::create();
    if (touches == nullptr) return false;
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    dispatcher->addListenerWithSceneGraphPriority(touches, this);

    buildNodeTree();
    reopenPopups();

    lv10warning = addSprite(this, engine::Sprite::create(localized::image("ingame/lv10warning.png")), kZLevel10Hint);
    lv10warning->setPosition(320, 218);
    lv10warning->setVisible(false);

    if (savedata.gettutorialcnt() != kTutorialOver) {
        buildTutorialNodes();
        // A player who bought stamina speed before the game was closed has done step 4.
        if (savedata.gettutorialcnt() == 4 && savedata.getmarkethpspeed() < 10) savedata.settutorialcnt(5);
        tutorialFunction();
    }

    bonusFunction();
    bookredFunction();
    hpFunction();
    goldFunction();
    whatweaponFunction();
    weaponstartlocationFunction();
    weaponorderFunction();
    whathammerFunction();

    schedule([this](float delta) { normalschedule(delta); });
    return true;
}

void GameScene::buildNodeTree() {
    // In the order of drawing among equal depths; an empty picture draws nothing until given one.
    place(addSprite(this, engine::Sprite::create(localized::image("ingame/background.png")), kZBackground),
          kLowerLeft, 0, 0);
    blackbackground = addSprite(this, engine::Sprite::create("ingame/blackbackground.png"), kZBlackCover);
    place(blackbackground, kLowerLeft, 0, 0);
    blackbackground->setOpacity(255);
    makebutton = addSprite(this, engine::Sprite::create(), kZMakeButton);
    makebutton->setPosition(170, 9);
    buttoncover = addSprite(this, engine::Sprite::create(), kZButtonCover);
    buttoncover->setVisible(false);
    hpbar = place(addSprite(this, engine::Sprite::create(), 1), kLowerLeft, 12, 964);
    muscle = place(addSprite(this, engine::Sprite::create("ingame/muscle.png"), 2), kLowerLeft, 24, 968);
    hpchar = addSprite(this, engine::Sprite::create(localized::image("ingame/hpchar.png")), 2);
    hpchar->setAnchorPoint(kLowerLeft);
    hpnumber[0] = addSprite(this, engine::Sprite::create(), 4);
    hpnumber[1] = addSprite(this, engine::Sprite::create(), 3);

    constexpr float kCommaX[] = {505.0f, 435.0f};
    for (int i = 0; i < 2; ++i) {
        goldcomma[i] = place(addSprite(this, engine::Sprite::create("number/jum.png"), 199), kLowerLeft,
                             kCommaX[i], kGoldDigitY);
        goldcomma[i]->setVisible(false);
    }
    goldicon = addSprite(this, engine::Sprite::create("ingame/gold.png"), 200);
    goldicon->setAnchorPoint(kLowerLeft);
    goldchar = place(addSprite(this, engine::Sprite::create(localized::image("number/goldchar.png")), 200),
                     kLowerLeft, 579, 913);
    for (int i = 0; i < kGoldDigits; ++i) {
        goldnumber[i] = addSprite(this, engine::Sprite::create(), 200 + i);
        goldnumber[i]->setPosition(goldDigitX(i), kGoldDigitY);
    }

    hammerlvFunction();

    for (int slot = 0; slot < kSlots; ++slot) {
        if (savedata.getweapondata(slot) == kHammerAtWork) {
            weaponimage[slot] = engine::Sprite::create(numbered("ingame/hammer%i.png", hammerlv));
            weaponimage[slot]->setFlippedX(leftright[slot] == 1);
        } else {
            weaponimage[slot] = engine::Sprite::create();
        }
        addChild(weaponimage[slot], 0);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int element = 0; element < kRisingGoldNodes; ++element) {
            getgoldnumber[slot][element] = addSprite(this, engine::Sprite::create("number/getgold.png"), 120 - element);
            getgoldnumber[slot][element]->setVisible(false);
        }
    }

    constexpr float kRedMarkX[] = {204.0f, 348.0f};
    for (int i = 0; i < 2; ++i) {
        redmark[i] = place(addSprite(this, engine::Sprite::create("ingame/newweapon.png"), 202), kLowerLeft,
                           kRedMarkX[i], 1008);
        redmark[i]->setVisible(false);
    }
    warningimage = addSprite(this, engine::Sprite::create(), 150);
    warningimage->setPosition(320, 518);
    warningimage->setVisible(false);
    bonustimechar = place(addSprite(this, engine::Sprite::create(localized::image("ingame/bonustimechar.png")), 200),
                          kLowerLeft, 10, 913);
    bonustimechar->setVisible(false);
    bonuscho = addSprite(this, engine::Sprite::create(localized::image("ingame/bonuscho.png")), 205);
    bonuscho->setAnchorPoint(kLowerLeft);
    bonuscho->setVisible(false);
    for (int i = 0; i < kBonusDigits; ++i) {
        bonusnumber[i] = addSprite(this, engine::Sprite::create(), 203 - i);
        bonusnumber[i]->setPosition(bonusDigitX(i), kBonusDigitY);
    }
}

void GameScene::reopenPopups() {
    // A popup that was due or showing when the game was left is shown again.
    if (savedata.getbonustimecnt() == 1) openPopup(BonusEventPopup::create(), kZBonusEventPopup);
    const std::int32_t bonustutorial = savedata.getbonustutorial();
    if (bonustutorial == 1 || bonustutorial == 2) {
        savedata.setbonustutorial(2);
        openPopup(BonusTutorialPopup::create(), kZBonusTutorialPopup);
    }
    // "avgoldonoff" 1 or 2 reopens the advertisement gold popup once it exists.
}

void GameScene::buildTutorialNodes() {
    tutorialclick = addSprite(this, engine::Sprite::create(), 200);
    tutorialclick->setPosition(208, 1028);
    tutorialimage = addSprite(this, engine::Sprite::create(), kZTutorialMessage);
    tutorialimage->setPosition(320, 866);
    constexpr float kLockX[] = {208.0f, 352.0f, 496.0f};
    for (int i = 0; i < 3; ++i) {
        closebutton[i] = place(addSprite(this, engine::Sprite::create("ingame/closebutton.png"), 10), kLowerLeft,
                               kLockX[i], 960);
        closebutton[i]->setVisible(false);
    }
}

void GameScene::openPopup(engine::Node* popup, int zOrder) {
    if (popup == nullptr) return;
    popup->setAnchorPoint(kLowerLeft);
    popup->setPosition(0, 0);
    addChild(popup, zOrder);
}

// ---------------------------------------------------------------------------------------------
// The frame tick

void GameScene::normalschedule(float /*delta*/) {
    const std::int32_t closings = savedata.getsavefulladscnt();
    if (closings > kFullAdsPace) {
        savedata.setsavefulladscnt(-closings);
        fulladscomeon();
    }

    if (musicdelay < kMusicDelayFrames) {
        ++musicdelay;
        // While a bonus announcement is due or showing, its popup starts the music when it ends.
        if (musicdelay == kMusicDelayFrames && savedata.getbonustimecnt() != 1) sound.gamebackgroundsound();
    }

    if (blackopacity > 0) {
        if (blackopacity == kFadeLast) blackopacity = 0;
        if (blackopacity > 0) blackopacity -= kFadeStep;
        blackbackground->setOpacity(static_cast<std::uint8_t>(blackopacity));
    }

    hpgaugeFunction();
    hammerFunction();
    upgradepungFunction();
    warningFunction();
    getgoldFunction();

    if (savedata.getbackbuttoncnt() > 0) savedata.setbackbuttoncnt(-1);
    if (savedata.getredreset() == 1) {
        bookredFunction();
        savedata.setredreset(0);
    }
    if (savedata.gethammernew() == 1) {
        whathammerFunction();
        savedata.sethammernew(0);
    }
    if (savedata.getgoldnew() == 1) {
        goldFunction();
        savedata.setgoldnew(0);
    }
    if (savedata.getbonustimecnt() == 2) {
        savedata.setbonustimecnt(kBonusRunning);
        bonusFunction();
    }
    if (savedata.getbonustimecnt() == kBonusRunning && savedata.getbonustime() < 1) {
        for (int slot = 0; slot < kSlots; ++slot) making[slot] = 0;
        savedata.setbonustimecnt(0);
        bonuscho->setVisible(false);
        for (engine::Sprite* const digit : bonusnumber) digit->setVisible(false);
        bonustimechar->setVisible(false);
    }
    if (savedata.getbonustutorial() == 1) {
        savedata.setbonustutorial(2);
        openPopup(BonusTutorialPopup::create(), kZBonusTutorialPopup);
    }
    if (savedata.getbonustutorial() == 3) {
        savedata.setbonustutorial(4);
        savedata.setbonuswhat(1);
        savedata.setbonustimecnt(1);
        openPopup(BonusEventPopup::create(), kZBonusEventPopup);
    }
    if (savedata.getmarketbonuscnt() == 1) {
        savedata.setmarketbonuscnt(0);
        savedata.setbonuswhat(2);
        savedata.setbonustimecnt(1);
        openPopup(BonusEventPopup::create(), kZBonusEventPopup);
    }

    ++secondcnt;
    if (secondcnt > kFramesPerSecond - 1) {
        secondcnt = 0;
        if (savedata.getbonustimecnt() == kBonusRunning && savedata.getbonustime() > 0) {
            savedata.setbonustime(-1);
            bonusnumberFunction();
        }
        if (savedata.getbonusdelay() > 0) savedata.setbonusdelay(-1);
        if (savedata.getavgolddelay() > 0) savedata.setavgolddelay(-1);
    }

    // "avgoldonoff" 1 opens the advertisement gold popup here once it exists.

    if (savedata.gettutorialcnt() == kTutorialOver) return;
    tutorialSection();
}

void GameScene::tutorialSection() {
    // Each step reads the step afresh, so a step finished above is already handled below.
    if (savedata.gettutorialcnt() == 1) {
        std::int32_t levelOnes = 0;
        for (int slot = 0; slot < kSlots; ++slot) levelOnes += savedata.getweapondata(slot) == 1 ? 1 : 0;
        if (levelOnes >= 2) {
            savedata.settutorialcnt(2);
            tutorialFunction();
        }
    }
    if (savedata.gettutorialcnt() == 2) {
        std::int32_t levelTwos = 0;
        for (int slot = 0; slot < kSlots; ++slot) levelTwos += savedata.getweapondata(slot) == 2 ? 1 : 0;
        if (levelTwos >= 1) {
            savedata.settutorialcnt(3);
            tutorialFunction();
        }
    }
    if (savedata.gettutorialcnt() == 3) {
        countFrame(tutorialtimer);
        if (tutorialtimer == 450) {
            tutorialtimer = 0;
            savedata.settutorialcnt(4);
            tutorialFunction();
        }
    }
    if (savedata.gettutorialcnt() == 4) {
        // The pointing hand at the market button: the first picture 10 frames, the second 11.
        ++tutorialclickcnt;
        if (tutorialclick != nullptr && tutorialclickcnt == 1) {
            showPicture(tutorialclick, localized::image("intro/tutorialclick1.png"), kUpperLeft);
        }
        if (tutorialclickcnt == 11) {
            if (tutorialclick != nullptr) {
                showPicture(tutorialclick, localized::image("intro/tutorialclick2.png"), kUpperLeft);
            }
            tutorialclickcnt = -10;
        }
    }
    if (savedata.gettutorialcnt() == 5) {
        countFrame(tutorialtimer);
        if (tutorialtimer == 1) {
            if (tutorialclick != nullptr) tutorialclick->setVisible(false);
            tutorialFunction();
        }
        if (tutorialtimer == 200) {
            tutorialtimer = 0;
            savedata.settutorialcnt(6);
            tutorialFunction();
        }
    }
    if (savedata.gettutorialcnt() == 6) {
        countFrame(tutorialtimer);
        if (tutorialtimer == 200) {
            savedata.settutorialcnt(kTutorialOver);
            tutorialFunction();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Touch and keys

bool GameScene::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    const std::int32_t step = savedata.gettutorialcnt();
    for (const ForgeButton& b : kForgeButtons) {
        if (!b.contains(location)) continue;
        // The top buttons are locked while the tutorial runs: the market opens from step 4.
        const bool usable = b.id == kMakeButton ? true
                            : b.id == kMarketButton ? (step == 4 || step == kTutorialOver)
                                                    : step == kTutorialOver;
        if (!usable) continue;
        if (b.id == kMakeButton) {
            if (emptySlotCount() > 0 && savedata.getsavemyhp() >= 1) sound.makebuttonsound();
        } else {
            sound.clicksound();
        }
        showPicture(buttoncover, b.cover, kLowerLeft);
        buttoncover->setPosition(b.left, b.bottom);
        buttoncover->setVisible(true);
        buttonwhat = b.id;
    }

    touchrect.x = boardCoordinate(location.x);
    touchrect.y = boardCoordinate(location.y);

    // The weapon under the finger: the lowest one on screen, on equal height the later slot.
    std::int32_t picked = -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        if (value == kEmptySlot || value == kHammerAtWork) continue;
        if (collision(weaponrect[slot], touchrect, slot) != 1) continue;
        if (picked < 0 || weaponrect[slot].y <= weaponrect[picked].y) picked = slot;
    }
    if (picked >= 0) {
        touchweapon = picked;
        weaponimage[picked]->setLocalZOrder(kZHeldWeapon);
    }
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    for (const ForgeButton& b : kForgeButtons) {
        if (buttonwhat == b.id) buttoncover->setVisible(b.contains(location));
    }
    if (touchweapon == kNoWeaponHeld) return;
    TouchRect& held = weaponrect[touchweapon];
    const BoardPoint centre =
        holdInsideBoard({boardCoordinate(location.x), boardCoordinate(location.y)}, held.width, held.height);
    held.x = centre.x;
    held.y = centre.y;
    weaponimage[touchweapon]->setPosition(static_cast<float>(held.x), static_cast<float>(held.y));
}

void GameScene::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    if (forgeButton(kMarketButton).contains(location) && buttonwhat == kMarketButton) {
        if (lv10warningonoff == 1) {
            lv10warningonoff = 0;
            lv10warning->setVisible(false);
        }
        // Opens the market popup (z-order 1000) once it exists.
    }
    if (forgeButton(kBookButton).contains(location) && buttonwhat == kBookButton) {
        // Opens the collection book popup (position (0, -5), z-order 1000) once it exists.
    }
    if (forgeButton(kSettingsButton).contains(location) && buttonwhat == kSettingsButton) {
        // Opens the settings popup (z-order 1001) once it exists.
    }
    if (forgeButton(kMakeButton).contains(location) && buttonwhat == kMakeButton) makeFunction();
    buttoncover->setVisible(false);
    buttonwhat = 0;

    if (touchweapon != kNoWeaponHeld) mergeFunction();
    touchweapon = kNoWeaponHeld;
    weaponorderFunction();
}

void GameScene::onKeyReleased(int /*keyCode*/) {
    // The back key opens the exit popup once it exists (click sound, "backbuttoncnt" +3, z 1999).
}

// ---------------------------------------------------------------------------------------------
// Advertisements

void GameScene::fulladsinit() { HostActivity::fullads1(); }

void GameScene::fulladscomeon() { HostActivity::fullads2(); }

// ---------------------------------------------------------------------------------------------
// Tutorial

void GameScene::tutorialFunction() {
    // The tutorial nodes exist only when the forge was built during the tutorial.
    if (tutorialimage == nullptr) return;
    for (engine::Sprite* const lock : closebutton) lock->setVisible(true);
    const std::int32_t step = savedata.gettutorialcnt();
    if (step >= 1 && step <= 6) {
        tutorialimage->setImage(localized::image(numbered("ingame/tutorial%i.png", step)));
        if (step >= 4) closebutton[0]->setVisible(false);
        if (step == 4) bookredFunction();
    }
    if (step == kTutorialOver) {
        tutorialimage->setVisible(false);
        for (engine::Sprite* const lock : closebutton) lock->setVisible(false);
        bookredFunction();
    }
}

// ---------------------------------------------------------------------------------------------
// Bonus time

void GameScene::bonusFunction() {
    if (savedata.getbonustime() >= 1 && savedata.getbonustimecnt() == kBonusRunning) {
        bonusnumberFunction();
        bonustimechar->setVisible(true);
        bonuscho->setVisible(true);
    }
}

void GameScene::bonusnumberFunction() {
    const std::int32_t seconds = savedata.getbonustime();
    const std::int32_t n = digitCount(seconds, kBonusDigits);
    if (n == 0) return;
    for (std::int32_t i = 0; i < kBonusDigits; ++i) {
        if (i < n) {
            const std::int32_t digit = savedata.getnumber(seconds, n - i);
            showPicture(bonusnumber[i], numbered("number/bonus%i.png", digit), kLowerLeft);
            bonusnumber[i]->setVisible(true);
        } else {
            bonusnumber[i]->setVisible(false);
        }
    }
    bonuscho->setPosition(bonusUnitX(n), kBonusUnitY);
}

// ---------------------------------------------------------------------------------------------
// Hammering

void GameScene::hammerlvFunction() { hammerlv = hammerTier(savedata.getmarkethammer(), hammerlv); }

void GameScene::whathammerFunction() {
    hammerlvFunction();
    showPicture(makebutton, localized::image(numbered("ingame/makebutton%i.png", hammerlv)), kLowerLeft);
}

void GameScene::makeFunction() {
    const std::int32_t emptySlots = emptySlotCount();
    const std::int32_t stamina = savedata.getsavemyhp();
    if (stamina < 1) {
        const std::int32_t warnings = savedata.getwarningonoff();
        if (warnings == kStaminaEmptyMessage) warningwhat = kStaminaWarning;
        else if (warnings == kStaminaEmptyLabelOnly) hpblinkonly = 1;
    }
    if (emptySlots == 0 && stamina > 0 && warningwhat != kStaminaWarning) warningwhat = kBoardFullWarning;
    if (stamina >= 1 && emptySlots > 0) {
        sound.makestartsound();
        savedata.setsavemyhp(-1);
        const BoardPoint place = drawHammerPlace(gameRandom(), savedata.gettutorialcnt() != kTutorialOver);
        for (int slot = 0; slot < kSlots; ++slot) {
            if (savedata.getweapondata(slot) != kEmptySlot) continue;
            weaponrect[slot].x = place.x;
            weaponrect[slot].y = place.y;
            making[slot] = 1;
            savedata.setweapondata(slot, kHammerAtWork);
            weaponimage[slot]->setImage(numbered("ingame/hammer%i.png", hammerlv));
            leftright[slot] = static_cast<std::int32_t>(lrand48() % 2);
            weaponimage[slot]->setFlippedX(leftright[slot] == 1);
            weaponimage[slot]->setPosition(static_cast<float>(place.x), static_cast<float>(place.y));
            break;
        }
    }
    hpFunction();
}

void GameScene::hammerFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::Sprite* const picture = weaponimage[slot];
        if (savedata.getweapondata(slot) == kHammerAtWork && hammerstep[slot] != kHalfStrokes) {
            // Unmirrored hammers swing to -90 degrees, mirrored ones to +90.
            const std::int32_t way = leftright[slot] == 1 ? 1 : -1;
            if (hammerstep[slot] % 2 == 0) {
                hammerangle[slot] += way * kSwingDown;
                if (hammerangle[slot] == way * kSwingDepth) {
                    ++hammerstep[slot];
                    sound.hammersound();
                }
            }
            if (hammerstep[slot] % 2 == 1 && hammerstep[slot] != kHalfStrokes) {
                hammerangle[slot] -= way * kSwingUp;
                if (hammerangle[slot] == 0) ++hammerstep[slot];
            }
        }
        if (savedata.getweapondata(slot) == kHammerAtWork) picture->setRotation(static_cast<float>(hammerangle[slot]));

        if (hammerstep[slot] != kHalfStrokes) continue;
        // The puff that ends the hammer's work, then (during bonus time) the bonus puff.
        if (pungcnt[slot] == 0) {
            picture->setImage("ingame/pung1.png");
            hideRisingGold(slot);
        }
        if (pungcnt[slot] == 1) sound.pungsound();
        ++pungcnt[slot];
        switch (pungcnt[slot]) {
            case 3: picture->setImage("ingame/pung2.png"); break;
            case 6: picture->setImage("ingame/pung3.png"); break;
            case 9: picture->setImage("ingame/pung4.png"); break;
            case 12: picture->setImage("ingame/pung5.png"); break;
            case 15: {
                if (savedata.getnewweapondata(0) == 0) {
                    savedata.setnewweapondata(0, 1);
                    bookredFunction();
                }
                const std::int32_t best = bestWeaponLevel();
                const std::int32_t level = drawWeaponLevel(gameRandom(), savedata.getmarkethammer(), best);
                savedata.setweapondata(slot, level);
                // During bonus time a weapon below the best one goes on to the bonus puff.
                if (!(savedata.getbonustimecnt() == kBonusRunning && level + 1 <= best)) {
                    making[slot] = 0;
                    pungcnt[slot] = 0;
                    hammerstep[slot] = 0;
                }
                showWeaponPicture(slot);
                weaponsizeFunction();
                weaponorderFunction();
                payoutFunction(slot);
                break;
            }
            case 30:
                picture->setImage("ingame/bonuspung1.png");
                hideRisingGold(slot);
                break;
            case 31: sound.bonuspungsound(); break;
            case 33: picture->setImage("ingame/bonuspung2.png"); break;
            case 36: picture->setImage("ingame/bonuspung3.png"); break;
            case 39: picture->setImage("ingame/bonuspung4.png"); break;
            case 42: picture->setImage("ingame/bonuspung5.png"); break;
            case 45:
                pungcnt[slot] = 0;
                making[slot] = 0;
                hammerstep[slot] = 0;
                savedata.setweapondata(slot, nextLevel(savedata.getweapondata(slot)));
                showWeaponPicture(slot);
                weaponsizeFunction();
                weaponorderFunction();
                payoutFunction(slot);
                keeponboardFunction(slot);
                break;
            default: break;
        }
    }
}

void GameScene::showWeaponPicture(std::int32_t slot) {
    weaponimage[slot]->setImage(weaponPicture(savedata.getweapondata(slot)));
    weaponimage[slot]->setFlippedX(leftright[slot] == 1);
}

void GameScene::keeponboardFunction(std::int32_t slot) {
    TouchRect& rect = weaponrect[slot];
    const BoardPoint centre = holdInsideBoard({rect.x, rect.y}, rect.width, rect.height);
    if (centre.x == rect.x && centre.y == rect.y) return;
    rect.x = centre.x;
    rect.y = centre.y;
    weaponimage[slot]->setPosition(static_cast<float>(rect.x), static_cast<float>(rect.y));
}

// ---------------------------------------------------------------------------------------------
// Merging

void GameScene::upgradepungFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (upgradecnt[slot] <= 0) continue;
        ++upgradecnt[slot];
        hideRisingGold(slot);
        engine::Sprite* const picture = weaponimage[slot];
        switch (upgradecnt[slot]) {
            case 2: picture->setImage("ingame/pung1.png"); break;
            case 3: sound.pungsound(); break;
            case 5: picture->setImage("ingame/pung2.png"); break;
            case 8: picture->setImage("ingame/pung3.png"); break;
            case 11: picture->setImage("ingame/pung4.png"); break;
            case 14: picture->setImage("ingame/pung5.png"); break;
            case 17: {
                const std::int32_t value = savedata.getweapondata(slot);
                picture->setImage(value == kEmptySlot ? std::string("ingame/empty.png") : weaponPicture(value));
                picture->setFlippedX(leftright[slot] == 1);
                weaponsizeFunction();
                weaponorderFunction();
                payoutFunction(slot);
                keeponboardFunction(slot);
                upgradecnt[slot] = 0;
                break;
            }
            default: break;
        }
    }
}

std::int32_t GameScene::collision(TouchRect a, TouchRect b, std::int32_t slot) const {
    if (slot < 0 || slot >= kSlotEntries) return 0;
    return touchHitsWeapon(a, b, weaponrect[slot].width, weaponrect[slot].height) ? 1 : 0;
}

std::int32_t GameScene::collision2(TouchRect a, TouchRect b, std::int32_t slot) const {
    if (slot < 0 || slot >= kSlotEntries) return 0;
    return weaponHitsWeapon(a, b, weaponrect[slot].width, weaponrect[slot].height) ? 1 : 0;
}

void GameScene::mergeFunction() {
    const std::int32_t held = touchweapon;
    const std::int32_t level = savedata.getweapondata(held);
    // Only real weapons below the top level merge: a bad stored value merges with nothing.
    const bool mergeable = level >= 1 && level < kTopWeaponLevel;
    std::int32_t winner = -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (collision2(weaponrect[held], weaponrect[slot], held) != 1) continue;
        if (savedata.getweapondata(slot) != level || slot == held) continue;
        if (level == kTopWeaponLevel) {
            warningwhat = kBestWeaponWarning;
            continue;
        }
        if (!mergeable || making[slot] != 0 || making[held] != 0) continue;
        // The lower weapon on screen is consumed; on equal height the later slot.
        if (winner < 0 || weaponrect[slot].y <= weaponrect[winner].y) winner = slot;
    }
    if (winner < 0) return;

    savedata.setweapondata(winner, kEmptySlot);
    weaponimage[winner]->setImage("ingame/empty.png");
    hideRisingGold(winner);

    const std::int32_t merged = level + 1;
    savedata.setweapondata(held, merged);
    upgradecnt[held] = 1;

    if (savedata.getnewweapondata(merged - 1) != 0) return;
    // A level made for the first time: marked new in the book, and announced from level 3 up.
    savedata.setnewweapondata(merged - 1, 1);
    bookredFunction();
    if (merged < kFirstPopupLevel) return;

    sound.pauseBackground();
    newweaponpopup.setnewweaponlv(merged);
    if (engine::Scene* const popupScene = NewWeaponPopup::createScene()) {
        engine::Director::getInstance()->pushScene(popupScene);
    }
    if (merged >= kFirstBonusLevel && savedata.getbonustimecnt() == kBonusRunning) {
        warningwhat = kBonusExtendedWarning;
        warningcnt = 0;
        savedata.setbonustime(kBonusExtension);
        bonusnumberFunction();
    }
    if (merged >= kFirstBonusLevel && savedata.getbonustimecnt() != kBonusRunning && savedata.getbonustime() == 0) {
        savedata.setbonuswhat(1);
        savedata.setbonustimecnt(1);
        // Waits under the new weapon popup until that one is closed.
        openPopup(BonusEventPopup::create(), kZBonusEventPopup);
    }
    if (merged == kBonusTutorialLevel) savedata.setbonustutorial(1);
    if (merged == kHintLevel) lv10warningonoff = 1;
}

// ---------------------------------------------------------------------------------------------
// Gold

void GameScene::payoutFunction(std::int32_t slot) {
    const std::int32_t level = savedata.getweapondata(slot);
    getgold[slot] = weaponPayout(savedata.getgoldLv(level), savedata.getmarketmoneyup());
    getgoldcnt[slot] = 1;
    savedata.setsavemygold(getgold[slot]);
    sound.coinsound();
    bookredFunction();  // the market marker depends on the gold owned
    goldFunction();
    getgoldnumberFunction();
}

void GameScene::hideRisingGold(std::int32_t slot) {
    getgoldrise[slot] = 0;
    for (engine::Sprite* const node : getgoldnumber[slot]) node->setVisible(false);
}

void GameScene::getgoldFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (getgoldcnt[slot] <= 0) continue;
        ++getgoldcnt[slot];
        if (getgoldrise[slot] < kRisingGoldHeight) getgoldrise[slot] += kRisingGoldSpeed;
        // The amount follows its weapon, also while the weapon is dragged.
        for (int element = 0; element < kRisingGoldNodes; ++element) {
            const RisingGoldPlace place = risingGoldPlace(weaponrect[slot].x, weaponrect[slot].y,
                                                          getgoldrise[slot], getgold[slot], element);
            getgoldnumber[slot][element]->setPosition(static_cast<float>(place.x), static_cast<float>(place.y));
        }
        if (getgoldcnt[slot] == kRisingGoldFrames) {
            getgoldrise[slot] = 0;
            getgold[slot] = 0;
            getgoldcnt[slot] = 0;
            for (engine::Sprite* const node : getgoldnumber[slot]) node->setVisible(false);
        }
    }
}

void GameScene::getgoldnumberFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t amount = getgold[slot];
        if (amount >= 1 && amount <= kRisingGoldMax) {
            const std::int32_t n = digitCount(amount, kRisingGoldDigits);
            for (std::int32_t element = 0; element <= n; ++element) {
                engine::Sprite* const node = getgoldnumber[slot][element];
                if (element > 0) node->setImage(numbered("number/get%i.png", savedata.getnumber(amount, n + 1 - element)));
                node->setAnchorPoint(kLowerLeft);
                node->setVisible(true);
            }
        }
        const std::int32_t value = savedata.getweapondata(slot);
        if (value == kEmptySlot || value == kHammerAtWork) {
            for (engine::Sprite* const node : getgoldnumber[slot]) node->setVisible(false);
        }
    }
}

void GameScene::goldFunction() {
    const std::int32_t gold = savedata.getsavemygold();
    const std::int32_t n = digitCount(gold, kGoldDigits);
    if (n == 0) return;
    for (std::int32_t i = 0; i < kGoldDigits; ++i) {
        if (i < n) {
            showPicture(goldnumber[i], numbered("number/%i.png", savedata.getnumber(gold, i + 1)), kLowerLeft);
            goldnumber[i]->setVisible(true);
        } else {
            goldnumber[i]->setVisible(false);
        }
    }
    goldcomma[0]->setVisible(n >= 4);
    goldcomma[1]->setVisible(n >= 7);
    goldicon->setPosition(goldIconX(n), kGoldIconY);
}

// ---------------------------------------------------------------------------------------------
// Stamina and warnings

void GameScene::hpFunction() {
    const std::int32_t stamina = savedata.getsavemyhp();
    const std::int32_t n = digitCount(stamina, kStaminaDigits);
    if (n == 0) return;
    const StaminaLayout layout = staminaLayout(n);
    for (std::int32_t i = 0; i < kStaminaDigits; ++i) {
        if (i < n) {
            showPicture(hpnumber[i], numbered("number/%i.png", savedata.getnumber(stamina, n - i)), kLowerLeft);
            hpnumber[i]->setPosition(layout.digitX[i], kStaminaDigitY);
            hpnumber[i]->setVisible(true);
        } else {
            hpnumber[i]->setVisible(false);
        }
    }
    hpchar->setPosition(layout.labelX, kStaminaLabelY);
}

void GameScene::hpgaugeFunction() {
    // Frames per stamina point. A stored speed of 0 or below has no period: the bar shows full and
    // a point comes back every frame, as the comparison below has it.
    const float period = static_cast<float>(savedata.getmarkethpspeed()) * static_cast<float>(kFramesPerSecond);
    float width = kStaminaBarFull;
    if (savedata.getsavemyhp() < savedata.getmarkethpfull()) {
        countFrame(hpcnt);
        if (period > 0.0f) width = static_cast<float>(hpcnt) * (kStaminaBarFull / period);
    }
    if (static_cast<float>(hpcnt) >= period) {
        hpcnt = 0;
        savedata.setsavemyhp(1);
        if (savedata.getsavemyhp() >= savedata.getmarkethpfull()) sound.hpfullsound();
    }
    if (savedata.getsavemyhp() >= savedata.getmarkethpfull()) width = kStaminaBarFull;
    hpbar->setImage(kStaminaColour, engine::Rect{0.0f, 0.0f, width, kStaminaBarHeight});
    hpbar->setAnchorPoint(kLowerLeft);
    hpFunction();
}

void GameScene::warningFunction() {
    const std::string staminaLabel = localized::image("ingame/hpchar.png");
    for (std::int32_t kind = 1; kind <= 4; ++kind) {
        if (warningwhat != kind) continue;
        const WarningKind& warning = warningKind(kind);
        if (warningcnt == warning.soundFrame) {
            if (warning.gift) sound.giftsound();
            else sound.warningsound();
        }
        ++warningcnt;
        warningimage->setImage(localized::image(warning.picture));
        warningimage->setVisible(true);
        if (kind == kStaminaWarning) ++hpblinkcnt;
        if (warningcnt > warning.limit) {
            warningcnt = 0;
            warningwhat = 0;
            warningimage->setVisible(false);
            if (kind == kStaminaWarning) {
                hpblinkcnt = 0;
                showPicture(hpchar, staminaLabel, kLowerLeft);
            }
        }
    }
    const auto blinkLabel = [&] {
        if (hpblinkcnt == kBlinkOn) showPicture(hpchar, localized::image("ingame/hpwarning.png"), kLowerLeft);
        if (hpblinkcnt == kBlinkOff) {
            hpblinkcnt = 0;
            showPicture(hpchar, staminaLabel, kLowerLeft);
        }
    };
    if (warningwhat == kStaminaWarning) blinkLabel();
    if (hpblinkonly > 0) {
        ++hpblinkcnt;
        ++hpblinkonly;
        if (hpblinkonly > kLabelBlinkFrames) {
            hpblinkonly = 0;
            hpblinkcnt = 0;
            // Placed on its corner again like every other reload of the label; a bare reload
            // would centre it and shift the label until the next blink.
            showPicture(hpchar, staminaLabel, kLowerLeft);
        }
        blinkLabel();
    }
    if (lv10warningonoff == 1) lv10warning->setVisible(true);
}

// ---------------------------------------------------------------------------------------------
// Weapons on the board

std::int32_t GameScene::bestWeaponLevel() const {
    std::int32_t best = 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        if (isWeaponLevel(value) && value > best) best = value;
    }
    return best;
}

std::int32_t GameScene::emptySlotCount() const {
    std::int32_t empty = 0;
    for (int slot = 0; slot < kSlots; ++slot) empty += savedata.getweapondata(slot) == kEmptySlot ? 1 : 0;
    return empty;
}

void GameScene::bookredFunction() {
    const std::int32_t best = bestWeaponLevel();
    const std::int32_t gold = savedata.getsavemygold();
    const std::int32_t speed = savedata.getmarkethpspeed();
    const std::int32_t maximum = savedata.getmarkethpfull();
    const std::int32_t bonus = savedata.getmarketmoneyup();
    const std::int32_t hammer = savedata.getmarkethammer();
    // 2, 15, 200 and 22 are the last steps of the four upgrades; the hammer is offered only to a
    // player who has reached level 10.
    const bool affordable = (gold >= savedata.getmarketprice1(speed) && speed != 2) ||
                            (gold >= savedata.getmarketprice2(maximum) && maximum != 15) ||
                            (gold >= savedata.getmarketprice3(bonus) && bonus != 200) ||
                            (gold >= savedata.getmarketprice4(hammer) && hammer != 22 && best >= 10);
    redmark[0]->setVisible(affordable);

    bool somethingNew = savedata.getnewhammerred() == 1;
    for (std::int32_t i = 0; i < kTopWeaponLevel && !somethingNew; ++i) somethingNew = savedata.getnewweapondata(i) == 1;
    redmark[1]->setVisible(somethingNew);

    const std::int32_t step = savedata.gettutorialcnt();
    if (step < 4) redmark[0]->setVisible(false);
    if (step != kTutorialOver) redmark[1]->setVisible(false);
}

void GameScene::weaponorderFunction() {
    // The weapon whose bottom edge is lowest on screen is drawn last, over the others.
    std::array<std::int32_t, kSlotEntries> bottom{};
    for (int j = 0; j < kSlotEntries; ++j) bottom[j] = weaponrect[j].y - weaponrect[j].height / 2;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        if (value == kEmptySlot || value == kHammerAtWork) {
            weaponimage[slot]->setLocalZOrder(kZEmptyOrHammer);
            continue;
        }
        int above = 0;
        for (int j = 0; j < kSlotEntries; ++j) above += bottom[j] > bottom[slot] ? 1 : 0;
        weaponimage[slot]->setLocalZOrder(kZWeaponBase + above);
    }
}

void GameScene::weaponstartlocationFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        BoardPoint place;
        if (isWeaponLevel(value)) {
            place = drawWeaponPlace(gameRandom(), weaponrect[slot].width, weaponrect[slot].height);
        } else if (value == kHammerAtWork) {
            place = drawHammerPlace(gameRandom(), false);
        } else {
            continue;
        }
        weaponrect[slot].x = place.x;
        weaponrect[slot].y = place.y;
        weaponimage[slot]->setPosition(static_cast<float>(place.x), static_cast<float>(place.y));
    }
}

void GameScene::weaponsizeFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        if (value == kHammerAtWork) continue;  // a working hammer keeps the size it had
        const WeaponSize size = weaponSize(value);
        weaponrect[slot].width = size.width;
        weaponrect[slot].height = size.height;
    }
}

void GameScene::leftrightrandFunction() {
    for (int slot = 0; slot < kSlots; ++slot) leftright[slot] = static_cast<std::int32_t>(lrand48() % 2);
}

void GameScene::whatweaponFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        if (isWeaponLevel(value)) {
            showWeaponPicture(slot);
            weaponorderFunction();
        } else if (value == kEmptySlot) {
            weaponimage[slot]->setImage("ingame/empty.png");
        }
    }
}
