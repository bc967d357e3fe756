#include "forge/GameScene.h"

#include <algorithm>
#include <cstdint>

#include "ads/AvGoldPopup.h"
#include "ads/HostActivity.h"
#include "book/BookPopup.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "forge/BoardOrder.h"
#include "forge/DigitLayout.h"
#include "forge/ForgeButtons.h"
#include "forge/ForgeLayout.h"
#include "forge/ForgeRules.h"
#include "forge/RedMarkers.h"
#include "market/MarketPopup.h"
#include "popups/BackButtonPopup.h"
#include "popups/BonusEventPopup.h"
#include "popups/BonusTutorialPopup.h"
#include "popups/SettingPopup.h"
#include "rules/BestOnBoard.h"
#include "rules/TutorialSteps.h"
#include "ui/BlackCover.h"
#include "ui/DigitRow.h"
#include "ui/NumberDisplay.h"
#include "ui/PopupFrame.h"

using namespace forgelayout;

namespace {

constexpr int kMusicDelayFrames = 7;
constexpr int kFramesPerSecond = 60;
constexpr int kFullAdsPace = 19;  // more closings than this show a full-screen advertisement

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
        tutorial.build(this);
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
    stamina.bar = addLayoutNode(this, kStaminaBar);
    muscle = addLayoutNode(this, kMuscle);
    stamina.label = addLayoutNode(this, kStaminaLabel);
    for (std::size_t i = 0; i < stamina.digits.size(); ++i) stamina.digits[i] = addLayoutNode(this, kStaminaDigitNodes[i]);
    for (std::size_t i = 0; i < goldcomma.size(); ++i) goldcomma[i] = addLayoutNode(this, kGoldCommas[i]);
    goldicon = addLayoutNode(this, kGoldIcon);
    goldchar = addLayoutNode(this, kGoldUnit);
    for (int i = 0; i < kGoldDigits; ++i) goldnumber[i] = addLayoutNode(this, goldDigit(i));
    hammerlvFunction();
    board.addNodes(this, savedata.getallweapondata(), hammerlv);
    for (std::size_t i = 0; i < redmark.size(); ++i) redmark[i] = addLayoutNode(this, kRedMarks[i]);
    stamina.message = addLayoutNode(this, kWarning);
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
        blackopacity = blackcover::fadeInStep(blackopacity);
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
    tutorial.tick(savedata, savedata.getallweapondata(), [this] { tutorialFunction(); });
}

void GameScene::answerMessages() {
    // Every answer below writes to the store, and every message is a value in it: while the
    // store's values stay as they were when the messages were last read and none was there, none
    // is there now. Most frames find them so, and skip the reading.
    const engine::UserDefault* const store = engine::UserDefault::getInstance();
    const std::uint64_t state = store->valuesState();
    if (state == noMessagesState) return;
    readMessages();
    if (store->valuesState() == state) noMessagesState = state;
}

void GameScene::readMessages() {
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
    // A message read twice is read again only after a write of its own.
    std::int32_t bonustimecnt = savedata.getbonustimecnt();
    if (bonustimecnt == 2) {
        savedata.setbonustimecnt(kBonusRunning);
        bonusFunction();
        bonustimecnt = savedata.getbonustimecnt();
    }
    if (bonustimecnt == kBonusRunning && savedata.getbonustime() < 1) endBonusTime();
    std::int32_t bonustutorial = savedata.getbonustutorial();
    if (bonustutorial == 1) {
        openBonusTutorial();
        bonustutorial = savedata.getbonustutorial();
    }
    if (bonustutorial == 3) {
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
    const SlotValues values = savedata.getallweapondata();
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        if (values[slot] == kEmptySlot || values[slot] == kHammerAtWork) continue;
        if (collision(board[slot].rect, touchrect, slot) == 1) picked.offer(slot, board[slot].rect.y);
    }
    if (picked.slot() >= 0) {
        touchweapon = picked.slot();
        board.lift(touchweapon);
    }
    if (buttonwhat == 0 && touchweapon == kNoWeaponHeld) touch->markResting();  // a thumb on the empty board
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    popupframe::followButtons(kForgeButtons, location, {buttonwhat, buttoncover});
    if (touchweapon != kNoWeaponHeld) board.dragTo(touchweapon, {boardCoordinate(location.x), boardCoordinate(location.y)});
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
    if (tutorial.show(savedata.gettutorialcnt())) bookredFunction();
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
    board.stopMaking();
    savedata.setbonustimecnt(0);
    bonuscho->setVisible(false);
    for (engine::Sprite* const digit : bonusnumber) digit->setVisible(false);
    bonustimechar->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Gold

void GameScene::payoutFunction(std::int32_t slot) {
    const std::int32_t level = savedata.getweapondata(slot);
    const std::int32_t amount = weaponPayout(savedata.getgoldLv(level), savedata.getmarketmoneyup());
    board.pay(slot, amount);
    savedata.setsavemygold(amount);
    sound.coinsound();
    bookredFunction();  // the market marker depends on the gold owned
    goldFunction();
    getgoldnumberFunction();
}

void GameScene::getgoldFunction() { board.riseGold(); }

void GameScene::getgoldnumberFunction() { board.showGoldAmounts(savedata.getallweapondata()); }

void GameScene::goldFunction() {
    const NumberDisplay gold{goldnumber, goldcomma, goldicon, "number/%i.png", UnusedDigits::Hide,
                             kGoldPlaces, kGoldIconOffset, kGoldIconY};
    gold.show(savedata.getsavemygold());
}

// ---------------------------------------------------------------------------------------------
// Stamina and warnings

void GameScene::hpFunction() { stamina.showStamina(savedata.getsavemyhp()); }

void GameScene::hpgaugeFunction() { stamina.recover(savedata, sound); }

void GameScene::warningFunction() {
    stamina.showWarnings(sound);
    if (lv10warningonoff == 1) lv10warning->setVisible(true);
}

// ---------------------------------------------------------------------------------------------
// Weapons on the board

std::int32_t GameScene::bestWeaponLevel() const { return ::bestWeaponLevel(savedata.getallweapondata()); }

std::int32_t GameScene::emptySlotCount() const {
    const SlotValues values = savedata.getallweapondata();
    return static_cast<std::int32_t>(std::count(values.begin(), values.end(), kEmptySlot));
}

void GameScene::bookredFunction() {
    const RedMarkers shown = redMarkers(savedata, bestWeaponLevel());
    redmark[0]->setVisible(shown.market);
    redmark[1]->setVisible(shown.book);
}

void GameScene::weaponorderFunction() { board.order(savedata.getallweapondata()); }

void GameScene::weaponstartlocationFunction() { board.placeAtStart(savedata.getallweapondata(), random); }

void GameScene::weaponsizeFunction() { board.resize(savedata.getallweapondata()); }

void GameScene::leftrightrandFunction() { board.drawMirrors(random); }

void GameScene::whatweaponFunction() { board.showPictures(savedata.getallweapondata()); }
