/*
 * Builds the forge screen, runs its frame tick and turns touches into buttons, drags and merges.
 * The store is the shared state: init draws the screen from it, popups and other screens leave
 * small numbered messages in it, and the frame tick answers them and redraws. The board keeps
 * pictures, places and sizes but reads no store, so the scene hands it the slot values with a
 * call. A touch records a held button or weapon, which the release acts on and then clears.
 */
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
#include "ui/PopupFrame.h"

using namespace forgelayout;

namespace {

constexpr int kMusicDelayFrames = 7;
constexpr int kFramesPerSecond = 60;
// The 20th closing brings the advertisement.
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
    // Has to come before the board, the popups and the displays below read the store.
    if (savedata.getmarkethpfull() == 0) savedata.writeFirstStartValues();
    prepareFullScreenAds();

    if (!popupframe::addKeyboardListener(this, [this](int keyCode) { onKeyReleased(keyCode); })) return false;

    // These two run before buildNodeTree gives the board its nodes, so they have to work while the
    // slots' pictures are still null.
    resizeWeapons();
    drawMirrors();

    const bool touchable = popupframe::addSwallowingTouchListener(
        this, {[this](engine::Touch* touch) { return onTouchBegan(touch); },
               [this](engine::Touch* touch) { onTouchMoved(touch); },
               [this](engine::Touch* touch) { onTouchEnded(touch); }});
    if (!touchable) return false;

    // The displays further down write straight into these nodes, so the tree comes before them.
    buildNodeTree();
    reopenPopups();
    lv10warning = addLayoutNode(this, kLevel10Hint);
    // Once the tutorial is over its nodes are not built, and ForgeTutorial skips the missing ones.
    if (savedata.gettutorialcnt() != kTutorialOver) {
        tutorial.build(this);
        // A player who bought stamina speed before the game was closed has done step 4.
        if (savedata.gettutorialcnt() == 4 && savedata.getmarkethpspeed() < 10) savedata.settutorialcnt(5);
        showTutorialStep();
    }

    showBonusTime();
    showRedMarkers();
    showStamina();
    showGold();
    showWeaponPictures();
    // Places come before the order, because a weapon's depth follows from how low it lies on the
    // screen.
    placeWeaponsAtStart();
    orderWeapons();
    showHammerPicture();

    // The music starts a few frames in, the cover lifts from the first.
    opening.run(engine::sequence(engine::delay(kMusicDelayFrames), engine::call([this] {
        // While a bonus announcement is due or showing, its popup starts the music when it ends.
        if (savedata.getbonustimecnt() != 1) sound.startMusic();
    })));
    opening.run(blackcover::fadeIn(blackbackground));

    // The opening's actions are stepped by onFrame, so the music delay and the cover's fade begin
    // with the first tick.
    schedule([this](float delta) { onFrame(delta); });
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
    // The tier must be known before the board adds its nodes: a slot left with a hammer at work
    // shows that tier's hammer.
    readHammerTier();
    board.addNodes(this, savedata.getallweapondata(), hammerlv);
    for (std::size_t i = 0; i < redmark.size(); ++i) redmark[i] = addLayoutNode(this, kRedMarks[i]);
    stamina.message = addLayoutNode(this, kWarning);
    bonustimechar = addLayoutNode(this, kBonusLabel);
    bonusunit = addLayoutNode(this, kBonusUnit);
    for (int i = 0; i < kBonusDigits; ++i) bonusnumber[i] = addLayoutNode(this, bonusDigit(i));
}

void GameScene::reopenPopups() {
    // A popup that was due or showing when the game was left is shown again.
    if (savedata.getbonustimecnt() == 1) openPopup(BonusEventPopup::create(), kZBonusEventPopup);
    const std::int32_t bonustutorial = savedata.getbonustutorial();
    // 1 means due and 2 showing; openBonusTutorial stores 2 either way, so the popup returns after
    // each restart until its state moves on.
    if (bonustutorial == 1 || bonustutorial == 2) openBonusTutorial();
    const std::int32_t avgoldonoff = savedata.getavgoldonoff();
    if (avgoldonoff == 1 || avgoldonoff == 2) openAdvertisementGold();
}

void GameScene::openPopup(engine::Node* popup, int zOrder) {
    // A popup that could not be created is dropped here, so callers pass the result of create
    // directly.
    if (popup == nullptr) return;
    popup->setAnchorPoint(kLowerLeft);
    popup->setPosition(0, 0);
    addChild(popup, zOrder);
}

void GameScene::openBonusTutorial() {
    // Stored before the popup opens: at 1, readMessages would open another one.
    savedata.setbonustutorial(2);
    openPopup(BonusTutorialPopup::create(), kZBonusTutorialPopup);
}

void GameScene::openBonusEvent(std::int32_t bonuswhat) {
    savedata.setbonuswhat(bonuswhat);
    // State 1 means announced. It holds back the opening music and makes reopenPopups show the
    // announcement again if the game is left now.
    savedata.setbonustimecnt(1);
    openPopup(BonusEventPopup::create(), kZBonusEventPopup);
}

// ---------------------------------------------------------------------------------------------
// The frame tick

void GameScene::onFrame(float /*delta*/) {
    const std::int32_t closings = savedata.getsavefulladscnt();
    if (closings > kFullAdsPace) {
        // Takes off the whole count, so 20 closings go back to 0 and the next advertisement needs
        // a full round again.
        savedata.addsavefulladscnt(-closings);
        showFullScreenAd();
    }
    opening.step();

    recoverStamina();
    // Hammers and merges both can pay gold, so they run before the rising amounts are moved on in
    // this frame.
    workHammers();
    advanceMerges();
    showWarnings();
    riseGoldAmounts();

    answerMessages();
    countGameSecond();
    // Opening it sets the value to 2, so this fires once for each request.
    if (savedata.getavgoldonoff() == 1) openAdvertisementGold();

    if (savedata.gettutorialcnt() == kTutorialOver) return;
    // The slot values are read afresh here, so a weapon finished by a hammer in this very frame
    // already counts for the tutorial.
    tutorial.tick(savedata, savedata.getallweapondata(), [this] { showTutorialStep(); });
}

void GameScene::answerMessages() {
    // Every answer below writes to the store, and every message is a value in it: while the
    // store's values stay as they were when the messages were last read and none was there, none
    // is there now. Most frames find them so, and skip the reading.
    const engine::UserDefault* const store = engine::UserDefault::getInstance();
    const std::uint64_t state = store->valuesState();
    if (state == noMessagesState) return;
    readMessages();
    // Remembered only when the reading changed nothing. If an answer wrote to the store, the state
    // differs and the next frame reads once more, which catches a message set by that answer.
    if (store->valuesState() == state) noMessagesState = state;
}

void GameScene::readMessages() {
    // Each step down is a write, so the messages are read on every frame until this countdown
    // reaches 0.
    if (savedata.getbackbuttoncnt() > 0) savedata.addbackbuttoncnt(-1);
    if (savedata.getredreset() == 1) {
        showRedMarkers();
        savedata.setredreset(0);
    }
    if (savedata.gethammernew() == 1) {
        showHammerPicture();
        savedata.sethammernew(0);
    }
    if (savedata.getgoldnew() == 1) {
        showGold();
        savedata.setgoldnew(0);
    }
    // A message read twice is read again only after a write of its own.
    std::int32_t bonustimecnt = savedata.getbonustimecnt();
    if (bonustimecnt == 2) {
        // State 2 asks for the bonus to start. Running is stored first because showBonusTime shows
        // nothing in another state.
        savedata.setbonustimecnt(kBonusRunning);
        showBonusTime();
        bonustimecnt = savedata.getbonustimecnt();
    }
    // Uses the state as just updated, so a bonus started with no seconds left ends in the same
    // reading.
    if (bonustimecnt == kBonusRunning && savedata.getbonustime() < 1) endBonusTime();
    std::int32_t bonustutorial = savedata.getbonustutorial();
    if (bonustutorial == 1) {
        openBonusTutorial();
        bonustutorial = savedata.getbonustutorial();
    }
    // The tutorial's state goes 1 due, 2 showing, 3 closed, 4 done. Moving to 4 before the
    // announcement opens keeps it from being announced twice.
    if (bonustutorial == 3) {
        savedata.setbonustutorial(4);
        openBonusEvent(1);
    }
    if (savedata.getmarketbonuscnt() == 1) {
        // Cleared first, so one bonus from the market opens one announcement.
        savedata.setmarketbonuscnt(0);
        openBonusEvent(2);
    }
}

void GameScene::countGameSecond() {
    ++secondcnt;
    // A game second is 60 ticks, not clock time: the count runs 1 to 60 and starts again, so a
    // slower frame rate makes the seconds longer.
    if (secondcnt < kFramesPerSecond) return;
    secondcnt = 0;
    // When the last second is taken the row shows what is left; the bonus itself ends on the next
    // frame, when readMessages finds 0 seconds in the running state.
    if (savedata.getbonustimecnt() == kBonusRunning && savedata.getbonustime() > 0) {
        savedata.addbonustime(-1);
        showBonusSeconds();
    }
    // The two delays stop at 0 and do not depend on the bonus time.
    if (savedata.getbonusdelay() > 0) savedata.addbonusdelay(-1);
    if (savedata.getavgolddelay() > 0) savedata.addavgolddelay(-1);
}

// ---------------------------------------------------------------------------------------------
// Touch and keys

bool GameScene::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    const std::int32_t step = savedata.gettutorialcnt();
    popupframe::pressButtons(kForgeButtons, location, {buttonwhat, buttoncover}, [&](const popupframe::PopupButton& b) {
        if (b.id == kMakeButton) {
            // The button can be pressed even without stamina or room, but then stays silent;
            // startMaking gives the warning on release.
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
    // Weapons may overlap under the finger. The lowest on screen wins, as it is drawn in front: of
    // two hit at y 300 and y 240, the one at 240 is picked.
    FrontmostWeapon picked;
    const SlotValues values = savedata.getallweapondata();
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        // Empty slots and hammers at work cannot be lifted. A weapon still waiting for its bonus
        // puff can, since its slot already holds a level; mergeHeldWeapon then refuses to merge
        // it.
        if (values[slot] == kEmptySlot || values[slot] == kHammerAtWork) continue;
        if (board.touchHits(board[slot].rect, touchrect, slot)) picked.offer(slot, board[slot].rect.y);
    }
    if (picked.slot() >= 0) {
        touchweapon = picked.slot();
        board.lift(touchweapon);
    }
    if (buttonwhat == 0 && touchweapon == kNoWeaponHeld) touch->markResting();  // a thumb on the empty board
    // Claims the touch even when it hit nothing, so its moves and its end are delivered here too.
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
                // openPopup places popups at the corner, so the book is lowered after it; the null
                // check above is needed for this call.
                book->setPosition(0.0f, kBookPopupY);
            }
            break;
        case kSettingsButton: openPopup(SettingPopup::create(), SettingPopup::kZOrder); break;
        case kMakeButton: startMaking(); break;
        default: break;
    }
    buttonwhat = 0;
    // The merge reads touchweapon, so it comes before the reset. The new order comes last, because
    // lifting had put the held weapon over all the others.
    if (touchweapon != kNoWeaponHeld) mergeHeldWeapon();
    touchweapon = kNoWeaponHeld;
    orderWeapons();
}

void GameScene::marketButtonReleased() {
    if (lv10warningonoff == 1) {
        // The flag has to go along with the node: while it is 1, showWarnings makes the hint
        // visible again on the next frame.
        lv10warningonoff = 0;
        lv10warning->setVisible(false);
    }
    constexpr int kZMarketPopup = 1000;
    openPopup(MarketPopup::create(), kZMarketPopup);
}

// The gold of a watched advertisement: "avgoldonoff" 2 while its popup shows.
void GameScene::openAdvertisementGold() {
    constexpr int kZAvGoldPopup = 1001;
    // Set to 2 before the popup is made, otherwise the check in onFrame would open one more on
    // each tick.
    savedata.setavgoldonoff(2);
    openPopup(AvGoldPopup::create(), kZAvGoldPopup);
}

void GameScene::onKeyReleased(int keyCode) { BackButtonPopup::openByBackKey(keyCode, this, sound, savedata); }

// ---------------------------------------------------------------------------------------------
// Advertisements and the tutorial

void GameScene::prepareFullScreenAds() { HostActivity::fullads1(); }

void GameScene::showFullScreenAd() { HostActivity::fullads2(); }

void GameScene::showTutorialStep() {
    // The step is read from the store, so a change of step must be stored before this is called.
    // The markers are redrawn only when the step asks for it.
    if (tutorial.show(savedata.gettutorialcnt())) showRedMarkers();
}

// ---------------------------------------------------------------------------------------------
// Weapons on the board

std::int32_t GameScene::bestWeaponLevel() const { return ::bestWeaponLevel(savedata.getallweapondata()); }

std::int32_t GameScene::emptySlotCount() const {
    const SlotValues values = savedata.getallweapondata();
    // A hammer at work is not an empty slot: with 28 weapons and one hammer on the 30 slots, one
    // is left.
    return static_cast<std::int32_t>(std::count(values.begin(), values.end(), kEmptySlot));
}

void GameScene::showRedMarkers() {
    // Depends on the best weapon on the board as well as on the store, so it is called again after
    // gold, discoveries or the tutorial step change.
    const RedMarkers shown = redMarkers(savedata, bestWeaponLevel());
    redmark[0]->setVisible(shown.market);
    redmark[1]->setVisible(shown.book);
}

// Needs the slots' current sizes and places, so callers resize first and order afterwards.
void GameScene::orderWeapons() { board.order(savedata.getallweapondata()); }

void GameScene::placeWeaponsAtStart() { board.placeAtStart(savedata.getallweapondata(), random); }

void GameScene::resizeWeapons() { board.resize(savedata.getallweapondata()); }

void GameScene::drawMirrors() { board.drawMirrors(random); }

void GameScene::showWeaponPictures() { board.showPictures(savedata.getallweapondata()); }
