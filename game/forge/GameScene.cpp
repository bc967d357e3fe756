#include "forge/GameScene.h"

#include <cstdint>
#include <string>

#include "ads/AvGoldPopup.h"
#include "ads/HostActivity.h"
#include "book/BookPopup.h"
#include "text/Localized.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "forge/BoardOrder.h"
#include "forge/DigitLayout.h"
#include "forge/DigitRow.h"
#include "forge/ForgeButtons.h"
#include "forge/ForgeLayout.h"
#include "forge/ForgeRules.h"
#include "forge/ForgeWarnings.h"
#include "forge/HammerSwing.h"
#include "forge/HitTest.h"
#include "forge/PictureNames.h"
#include "forge/PuffSchedule.h"
#include "forge/RedMarkers.h"
#include "forge/TutorialSteps.h"
#include "forge/WeaponSizes.h"
#include "market/MarketPopup.h"
#include "popups/BackButtonPopup.h"
#include "popups/BonusEventPopup.h"
#include "popups/BonusTutorialPopup.h"
#include "popups/PopupFrame.h"
#include "popups/SettingPopup.h"

using namespace forgelayout;

namespace {

constexpr int kFadeStep = 30;
constexpr int kFadeLast = 15;
constexpr int kMusicDelayFrames = 7;
constexpr int kFramesPerSecond = 60;
constexpr int kFullAdsPace = 19;  // more closings than this show a full-screen advertisement

// The stamina bar: a crop of this picture from its left edge, full at 184 wide.
constexpr const char* kStaminaColour = "ingame/hpcolor.png";
constexpr float kStaminaBarFull = 184.0f;
constexpr float kStaminaBarHeight = 60.0f;

// What an empty stamina shows at a tap on the make button, by "warningonoff".
constexpr std::int32_t kStaminaEmptyLabelOnly = 0;
constexpr std::int32_t kStaminaEmptyMessage = 1;

bool isWeaponLevel(std::int32_t value) { return value >= 1 && value <= kTopWeaponLevel; }

void showPicture(engine::Sprite* sprite, const std::string& file, engine::Vec2 anchor) {
    sprite->setImage(file);
    sprite->setAnchorPoint(anchor);
}

void moveTo(engine::Sprite* sprite, std::int32_t x, std::int32_t y) {
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

GameScene* GameScene::create() {
    GameScene* const scene = new GameScene();
    return popupframe::adopt(scene, scene->init());
}

engine::Scene* GameScene::createScene() { return popupframe::sceneWith(create()); }

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    // srand48 keeps only its seed's low 32 bits: taken here from the whole clock, they seed every
    // start alike on 64-bit and 32-bit phones, also past 2038.
    srand48(static_cast<long>(static_cast<std::uint32_t>(engine::nowWholeSeconds())));

    // A message left by the advertisement scene or another screen is stale once the forge starts.
    savedata.setnowadsvalue(0);
    savedata.setadsSceneonoff(0);
    savedata.setredreset(0);
    if (savedata.getmarkethpfull() == 0) savedata.writeFirstStartValues();
    fulladsinit();

    if (!popupframe::addKeyboardListener(this, [this](int keyCode) { onKeyReleased(keyCode); })) return false;

    weaponsizeFunction();
    leftrightrandFunction();

    const bool touchable = popupframe::addSwallowingTouchListener(
        this, {[this](engine::Touch* touch) { return onTouchBegan(touch); },
               [this](engine::Touch* touch) { onTouchMoved(touch); },
               [this](engine::Touch* touch) { onTouchEnded(touch); }});
    if (!touchable) return false;

    buildNodeTree();
    reopenPopups();
    lv10warning = addLayoutNode(this, kLevel10Hint);
    if (savedata.gettutorialcnt() != kTutorialOver) {
        tutorialclick = addLayoutNode(this, kTutorialHand);
        tutorialimage = addLayoutNode(this, kTutorialMessage);
        for (std::size_t i = 0; i < closebutton.size(); ++i) closebutton[i] = addLayoutNode(this, kLocks[i]);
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
    addLayoutNode(this, kBackground);
    blackbackground = addLayoutNode(this, kBlackCover);
    makebutton = addLayoutNode(this, kMakeButtonNode);
    buttoncover = addLayoutNode(this, kButtonCover);
    hpbar = addLayoutNode(this, kStaminaBar);
    muscle = addLayoutNode(this, kMuscle);
    hpchar = addLayoutNode(this, kStaminaLabel);
    for (std::size_t i = 0; i < hpnumber.size(); ++i) hpnumber[i] = addLayoutNode(this, kStaminaDigitNodes[i]);
    for (std::size_t i = 0; i < goldcomma.size(); ++i) goldcomma[i] = addLayoutNode(this, kGoldCommas[i]);
    goldicon = addLayoutNode(this, kGoldIcon);
    goldchar = addLayoutNode(this, kGoldUnit);
    for (int i = 0; i < kGoldDigits; ++i) goldnumber[i] = addLayoutNode(this, goldDigit(i));
    hammerlvFunction();
    for (int slot = 0; slot < kSlots; ++slot) {
        weaponimage[slot] = addLayoutNode(this, kWeapon);
        if (savedata.getweapondata(slot) == kHammerAtWork) showHammer(slot);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int element = 0; element < kRisingGoldNodes; ++element) {
            getgoldnumber[slot][element] = addLayoutNode(this, risingGold(element));
        }
    }
    for (std::size_t i = 0; i < redmark.size(); ++i) redmark[i] = addLayoutNode(this, kRedMarks[i]);
    warningimage = addLayoutNode(this, kWarning);
    bonustimechar = addLayoutNode(this, kBonusLabel);
    bonuscho = addLayoutNode(this, kBonusUnit);
    for (int i = 0; i < kBonusDigits; ++i) bonusnumber[i] = addLayoutNode(this, bonusDigit(i));
}

void GameScene::reopenPopups() {
    // A popup that was due or showing when the game was left is shown again.
    if (savedata.getbonustimecnt() == 1) openPopup(BonusEventPopup::create(), kZBonusEventPopup);
    const std::int32_t bonustutorial = savedata.getbonustutorial();
    if (bonustutorial == 1 || bonustutorial == 2) openBonusTutorial();
    const std::int32_t avgoldonoff = savedata.getavgoldonoff();
    if (avgoldonoff == 1 || avgoldonoff == 2) openAdvertisementGold();
}

void GameScene::openPopup(engine::Node* popup, int zOrder) {
    if (popup == nullptr) return;
    popup->setAnchorPoint(kLowerLeft);
    popup->setPosition(0, 0);
    addChild(popup, zOrder);
}

void GameScene::openBonusTutorial() {
    savedata.setbonustutorial(2);
    openPopup(BonusTutorialPopup::create(), kZBonusTutorialPopup);
}

void GameScene::openBonusEvent(std::int32_t bonuswhat) {
    savedata.setbonuswhat(bonuswhat);
    savedata.setbonustimecnt(1);
    openPopup(BonusEventPopup::create(), kZBonusEventPopup);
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

    answerMessages();
    countGameSecond();
    if (savedata.getavgoldonoff() == 1) openAdvertisementGold();

    if (savedata.gettutorialcnt() == kTutorialOver) return;
    tutorialSection();
}

void GameScene::answerMessages() {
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
    if (savedata.getbonustimecnt() == kBonusRunning && savedata.getbonustime() < 1) endBonusTime();
    if (savedata.getbonustutorial() == 1) openBonusTutorial();
    if (savedata.getbonustutorial() == 3) {
        savedata.setbonustutorial(4);
        openBonusEvent(1);
    }
    if (savedata.getmarketbonuscnt() == 1) {
        savedata.setmarketbonuscnt(0);
        openBonusEvent(2);
    }
}

void GameScene::countGameSecond() {
    ++secondcnt;
    if (secondcnt < kFramesPerSecond) return;
    secondcnt = 0;
    if (savedata.getbonustimecnt() == kBonusRunning && savedata.getbonustime() > 0) {
        savedata.setbonustime(-1);
        bonusnumberFunction();
    }
    if (savedata.getbonusdelay() > 0) savedata.setbonusdelay(-1);
    if (savedata.getavgolddelay() > 0) savedata.setavgolddelay(-1);
}

void GameScene::tutorialSection() {
    // Each step reads the step afresh, so a step finished above is already handled below.
    for (const TutorialStep& rule : kTutorialSteps) {
        if (savedata.gettutorialcnt() != rule.step) continue;
        if (rule.frames > 0) countFrame(tutorialtimer);
        if (rule.hand == TutorialHand::PointAtMarket) pointAtMarket();
        if (rule.hand == TutorialHand::TakeAway && tutorialtimer == 1) {
            if (tutorialclick != nullptr) tutorialclick->setVisible(false);
            tutorialFunction();
        }
        const std::int32_t weapons = rule.weaponLevel > 0 ? slotsHolding(rule.weaponLevel) : 0;
        if (!tutorialStepEnds(rule, weapons, tutorialtimer)) continue;
        if (rule.resetsTimer) tutorialtimer = 0;
        savedata.settutorialcnt(rule.next);
        tutorialFunction();
    }
}

void GameScene::pointAtMarket() {
    ++tutorialclickcnt;
    const char* const picture = tutorialHandPicture(tutorialclickcnt);
    if (picture != nullptr && tutorialclick != nullptr) {
        showPicture(tutorialclick, localized::image(picture), kUpperLeft);
    }
    if (tutorialclickcnt == kTutorialHandTurn) tutorialclickcnt = kTutorialHandRestart;
}

// ---------------------------------------------------------------------------------------------
// Touch and keys

bool GameScene::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    const std::int32_t step = savedata.gettutorialcnt();
    popupframe::pressButtons(kForgeButtons, location, {buttonwhat, buttoncover}, [&](const popupframe::PopupButton& b) {
        if (b.id == kMakeButton) {
            if (emptySlotCount() > 0 && savedata.getsavemyhp() >= 1) sound.makebuttonsound();
            return true;
        }
        // The top buttons are locked while the tutorial runs: the market opens from step 4.
        const bool usable = b.id == kMarketButton ? (step == 4 || step == kTutorialOver) : step == kTutorialOver;
        if (usable) sound.clicksound();
        return usable;
    });

    touchrect.x = boardCoordinate(location.x);
    touchrect.y = boardCoordinate(location.y);
    FrontmostWeapon picked;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        if (value == kEmptySlot || value == kHammerAtWork) continue;
        if (collision(weaponrect[slot], touchrect, slot) == 1) picked.offer(slot, weaponrect[slot].y);
    }
    if (picked.slot() >= 0) {
        touchweapon = picked.slot();
        weaponimage[touchweapon]->setLocalZOrder(kZHeldWeapon);
    }
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    popupframe::followButtons(kForgeButtons, location, {buttonwhat, buttoncover});
    if (touchweapon == kNoWeaponHeld) return;
    TouchRect& held = weaponrect[touchweapon];
    const BoardPoint centre =
        holdInsideBoard({boardCoordinate(location.x), boardCoordinate(location.y)}, held.width, held.height);
    held.x = centre.x;
    held.y = centre.y;
    moveTo(weaponimage[touchweapon], held.x, held.y);
}

void GameScene::onTouchEnded(engine::Touch* touch) {
    switch (popupframe::releaseButtons(kForgeButtons, touch->getLocation(), {buttonwhat, buttoncover})) {
        case kMarketButton: marketButtonReleased(); break;
        case kBookButton:
            if (BookPopup* const book = BookPopup::create()) {
                openPopup(book, kZBookPopup);
                book->setPosition(0.0f, kBookPopupY);
            }
            break;
        case kSettingsButton: openPopup(SettingPopup::create(), SettingPopup::kZOrder); break;
        case kMakeButton: makeFunction(); break;
        default: break;
    }
    buttonwhat = 0;
    if (touchweapon != kNoWeaponHeld) mergeFunction();
    touchweapon = kNoWeaponHeld;
    weaponorderFunction();
}

void GameScene::marketButtonReleased() {
    if (lv10warningonoff == 1) {
        lv10warningonoff = 0;
        lv10warning->setVisible(false);
    }
    constexpr int kZMarketPopup = 1000;
    openPopup(MarketPopup::create(), kZMarketPopup);
}

// The gold of a watched advertisement: "avgoldonoff" 2 while its popup shows.
void GameScene::openAdvertisementGold() {
    constexpr int kZAvGoldPopup = 1001;
    savedata.setavgoldonoff(2);
    openPopup(AvGoldPopup::create(), kZAvGoldPopup);
}

void GameScene::onKeyReleased(int keyCode) { BackButtonPopup::openByBackKey(keyCode, this, sound, savedata); }

// ---------------------------------------------------------------------------------------------
// Advertisements and the tutorial

void GameScene::fulladsinit() { HostActivity::fullads1(); }

void GameScene::fulladscomeon() { HostActivity::fullads2(); }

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
    const std::int32_t n = showDigitRow(bonusnumber, savedata.getbonustime(), "number/bonus%i.png",
                                        DigitOrder::MostSignificantFirst);
    if (n > 0) bonuscho->setPosition(bonusUnitX(n), kBonusUnitY);
}

void GameScene::endBonusTime() {
    for (int slot = 0; slot < kSlots; ++slot) making[slot] = 0;
    savedata.setbonustimecnt(0);
    bonuscho->setVisible(false);
    for (engine::Sprite* const digit : bonusnumber) digit->setVisible(false);
    bonustimechar->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Hammering

void GameScene::hammerlvFunction() { hammerlv = hammerTier(savedata.getmarkethammer(), hammerlv); }

void GameScene::whathammerFunction() {
    hammerlvFunction();
    showPicture(makebutton, localized::image(numbered("ingame/makebutton%i.png", hammerlv)), kLowerLeft);
}

void GameScene::showHammer(std::int32_t slot) {
    weaponimage[slot]->setImage(numbered("ingame/hammer%i.png", hammerlv));
    weaponimage[slot]->setFlippedX(leftright[slot] == 1);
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
        const BoardPoint place = drawHammerPlace(random, savedata.gettutorialcnt() != kTutorialOver);
        for (int slot = 0; slot < kSlots; ++slot) {
            if (savedata.getweapondata(slot) != kEmptySlot) continue;
            weaponrect[slot].x = place.x;
            weaponrect[slot].y = place.y;
            making[slot] = 1;
            savedata.setweapondata(slot, kHammerAtWork);
            leftright[slot] = drawMirrorFlag(random);
            showHammer(slot);
            moveTo(weaponimage[slot], place.x, place.y);
            break;
        }
    }
    hpFunction();
}

void GameScene::hammerFunction() {
    // Every slot read at once: a slot's turn below writes only its own slot.
    static_assert(kSlots == SaveData::kWeaponSlots);
    const std::array<std::int32_t, SaveData::kWeaponSlots> slots = savedata.getallweapondata();
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slots[static_cast<std::size_t>(slot)] == kHammerAtWork) {
            const SwingFrame next = swingHammer({hammerangle[slot], hammerstep[slot]}, leftright[slot] == 1);
            hammerangle[slot] = next.swing.angle;
            hammerstep[slot] = next.swing.halfStrokes;
            if (next.struck) sound.hammersound();
            weaponimage[slot]->setRotation(static_cast<float>(hammerangle[slot]));
        }
        if (hammerstep[slot] != kHalfStrokes) continue;
        // The puff that ends the hammer's work, then (during bonus time) the bonus puff.
        const std::int32_t frame = ++pungcnt[slot];
        if (const PuffFrame* const puff = puffFrame(kMakingPuff, frame)) showPuff(slot, *puff);
        if (const PuffFrame* const puff = puffFrame(kBonusPuff, frame)) showPuff(slot, *puff);
        if (frame == kMakingPuffEnd) weaponMade(slot);
        if (frame == kBonusPuffEnd) bonusPuffDone(slot);
    }
}

void GameScene::showPuff(std::int32_t slot, const PuffFrame& puff) {
    if (puff.picture != nullptr) weaponimage[slot]->setImage(puff.picture);
    if (puff.hidesRisingGold) hideRisingGold(slot);
    if (puff.sound == PuffSound::Puff) sound.pungsound();
    if (puff.sound == PuffSound::BonusPuff) sound.bonuspungsound();
}

void GameScene::weaponMade(std::int32_t slot) {
    if (savedata.getnewweapondata(0) == 0) {
        savedata.setnewweapondata(0, 1);
        bookredFunction();
    }
    const std::int32_t best = bestWeaponLevel();
    const std::int32_t level = drawWeaponLevel(random, savedata.getmarkethammer(), best);
    savedata.setweapondata(slot, level);
    // During bonus time a weapon below the best one goes on to the bonus puff.
    if (!(savedata.getbonustimecnt() == kBonusRunning && level + 1 <= best)) finishMaking(slot);
    showWeaponPicture(slot);
    weaponsizeFunction();
    weaponorderFunction();
    payoutFunction(slot);
}

void GameScene::bonusPuffDone(std::int32_t slot) {
    finishMaking(slot);
    savedata.setweapondata(slot, nextLevel(savedata.getweapondata(slot)));
    showWeaponPicture(slot);
    weaponsizeFunction();
    weaponorderFunction();
    payoutFunction(slot);
    keeponboardFunction(slot);
}

void GameScene::finishMaking(std::int32_t slot) {
    making[slot] = 0;
    pungcnt[slot] = 0;
    hammerstep[slot] = 0;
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
    moveTo(weaponimage[slot], rect.x, rect.y);
}

// ---------------------------------------------------------------------------------------------
// Merging

void GameScene::upgradepungFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (upgradecnt[slot] <= 0) continue;
        const std::int32_t frame = ++upgradecnt[slot];
        hideRisingGold(slot);
        if (const PuffFrame* const puff = puffFrame(kMergePuff, frame)) showPuff(slot, *puff);
        if (frame != kMergePuffEnd) continue;
        const std::int32_t value = savedata.getweapondata(slot);
        weaponimage[slot]->setImage(value == kEmptySlot ? std::string("ingame/empty.png") : weaponPicture(value));
        weaponimage[slot]->setFlippedX(leftright[slot] == 1);
        weaponsizeFunction();
        weaponorderFunction();
        payoutFunction(slot);
        keeponboardFunction(slot);
        upgradecnt[slot] = 0;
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
    FrontmostWeapon consumed;  // the lower weapon on screen; on equal height the later slot
    for (int slot = 0; slot < kSlots; ++slot) {
        if (collision2(weaponrect[held], weaponrect[slot], held) != 1) continue;
        if (savedata.getweapondata(slot) != level || slot == held) continue;
        if (level == kTopWeaponLevel) {
            warningwhat = kBestWeaponWarning;
            continue;
        }
        if (mergeable && making[slot] == 0 && making[held] == 0) consumed.offer(slot, weaponrect[slot].y);
    }
    const std::int32_t winner = consumed.slot();
    if (winner < 0) return;

    savedata.setweapondata(winner, kEmptySlot);
    weaponimage[winner]->setImage("ingame/empty.png");
    hideRisingGold(winner);
    const std::int32_t merged = level + 1;
    savedata.setweapondata(held, merged);
    upgradecnt[held] = 1;
    if (savedata.getnewweapondata(merged - 1) == 0) firstOfItsLevel(merged);
}

void GameScene::firstOfItsLevel(std::int32_t merged) {
    // Marked new in the book, and announced from level 3 up.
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
    // A new announcement waits under the new weapon popup until that one is closed.
    if (merged >= kFirstBonusLevel && savedata.getbonustimecnt() != kBonusRunning && savedata.getbonustime() == 0) {
        openBonusEvent(1);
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
            moveTo(getgoldnumber[slot][element], place.x, place.y);
        }
        if (getgoldcnt[slot] == kRisingGoldFrames) {
            getgold[slot] = 0;
            getgoldcnt[slot] = 0;
            hideRisingGold(slot);
        }
    }
}

void GameScene::getgoldnumberFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::span<engine::Sprite* const> nodes = getgoldnumber[slot];
        const std::int32_t amount = getgold[slot];
        // The digits of an amount already rising stay as they are when a shorter one is drawn.
        if (amount >= 1 && showDigitRow(nodes.subspan(1), amount, "number/get%i.png",
                                        DigitOrder::MostSignificantFirst, UnusedDigits::Keep) > 0) {
            nodes[0]->setAnchorPoint(kLowerLeft);
            nodes[0]->setVisible(true);
        }
        const std::int32_t value = savedata.getweapondata(slot);
        if (value == kEmptySlot || value == kHammerAtWork) {
            for (engine::Sprite* const node : nodes) node->setVisible(false);
        }
    }
}

void GameScene::goldFunction() {
    const std::int32_t n = showDigitRow(goldnumber, savedata.getsavemygold(), "number/%i.png", DigitOrder::OnesFirst);
    if (n == 0) return;
    goldcomma[0]->setVisible(n >= 4);
    goldcomma[1]->setVisible(n >= 7);
    goldicon->setPosition(goldIconX(n), kGoldIconY);
}

// ---------------------------------------------------------------------------------------------
// Stamina and warnings

void GameScene::hpFunction() {
    const std::int32_t n = showDigitRow(hpnumber, savedata.getsavemyhp(), "number/%i.png", DigitOrder::MostSignificantFirst);
    if (n == 0) return;
    const StaminaLayout layout = staminaLayout(n);
    for (std::int32_t i = 0; i < n; ++i) hpnumber[i]->setPosition(layout.digitX[i], kStaminaDigitY);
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
    static const std::string colour(kStaminaColour);  // drawn every frame: named once
    hpbar->setImage(colour, engine::Rect{0.0f, 0.0f, width, kStaminaBarHeight});
    hpbar->setAnchorPoint(kLowerLeft);
    hpFunction();
}

void GameScene::warningFunction() {
    const WarningFrame frame = warningFrame({warningwhat, warningcnt, hpblinkcnt, hpblinkonly});
    warningwhat = frame.next.warningwhat;
    warningcnt = frame.next.warningcnt;
    hpblinkcnt = frame.next.hpblinkcnt;
    hpblinkonly = frame.next.hpblinkonly;
    if (frame.sound == WarningSound::Warning) sound.warningsound();
    if (frame.sound == WarningSound::Gift) sound.giftsound();
    if (frame.message != nullptr) {
        warningimage->setImage(localized::image(frame.message));
        warningimage->setVisible(!frame.messageEnds);
    }
    // Placed on its corner at every reload; a bare reload would centre the label.
    if (frame.label != StaminaLabel::Unchanged) {
        const bool warning = frame.label == StaminaLabel::Warning;
        showPicture(hpchar, localized::image(warning ? "ingame/hpwarning.png" : "ingame/hpchar.png"), kLowerLeft);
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

std::int32_t GameScene::slotsHolding(std::int32_t value) const {
    std::int32_t count = 0;
    for (int slot = 0; slot < kSlots; ++slot) count += savedata.getweapondata(slot) == value ? 1 : 0;
    return count;
}

std::int32_t GameScene::emptySlotCount() const { return slotsHolding(kEmptySlot); }

void GameScene::bookredFunction() {
    const RedMarkers shown = redMarkers(savedata, bestWeaponLevel());
    redmark[0]->setVisible(shown.market);
    redmark[1]->setVisible(shown.book);
}

void GameScene::weaponorderFunction() {
    // The weapon whose bottom edge is lowest on screen is drawn last, over the others.
    std::array<std::int32_t, kSlotEntries> higher{};
    depthRanks(weaponrect, higher);
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        const bool weapon = value != kEmptySlot && value != kHammerAtWork;
        weaponimage[slot]->setLocalZOrder(weapon ? kZWeaponBase + higher[slot] : kZEmptyOrHammer);
    }
}

void GameScene::weaponstartlocationFunction() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        BoardPoint place;
        if (isWeaponLevel(value)) {
            place = drawWeaponPlace(random, weaponrect[slot].width, weaponrect[slot].height);
        } else if (value == kHammerAtWork) {
            place = drawHammerPlace(random, false);
        } else {
            continue;
        }
        weaponrect[slot].x = place.x;
        weaponrect[slot].y = place.y;
        moveTo(weaponimage[slot], place.x, place.y);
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
    for (int slot = 0; slot < kSlots; ++slot) leftright[slot] = drawMirrorFlag(random);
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
