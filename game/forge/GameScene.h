#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

#include "audio/Sound.h"
#include "book/NewWeaponPopup.h"
#include "engine/ActionList.h"
#include "engine/Layer.h"
#include "forge/ForgeBoard.h"
#include "forge/ForgeTutorial.h"
#include "forge/Placement.h"
#include "forge/StaminaGauge.h"
#include "forge/TouchRect.h"
#include "rules/Board.h"
#include "state/SaveData.h"

namespace engine {
class Scene;
class Sprite;
class Touch;
}  // namespace engine
struct PuffFrame;

// The forge: the main screen of the game. The player hammers weapons out of stamina on a board
// of 30 anvil slots, drags equal weapons onto each other to merge them into the next level, and
// earns gold for every weapon that comes out. The scene is rebuilt from the save store whenever
// it is created; its per-frame tick runs every animation, counts the game's seconds and answers
// the messages that the other screens leave in the store.
class GameScene : public engine::Layer {
public:
    // The finger holding no weapon.
    static constexpr std::int32_t kNoWeaponHeld = 99;

    static GameScene* create();           // autoreleased; nullptr when creation fails
    static engine::Scene* createScene();  // an empty scene with the forge as its only child

    const char* typeName() const override { return "GameScene"; }

protected:
    GameScene() = default;
    ~GameScene() override = default;
    bool init() override;

private:
    friend struct GameSceneInspector;  // tests look at the board's fields

    // The per-frame tick; the frame time is not used, every call is one frame.
    void onFrame(float delta);

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);

    // The forge's operations; the board, the stamina gauge and the tutorial do the work. The
    // hammer's and the merge's live in Forging.cpp, what is shown around the board in
    // ForgeDisplays.cpp.
    void prepareFullScreenAds();
    void showFullScreenAd();
    void showTutorialStep();
    void showBonusTime();
    void showBonusSeconds();
    void readHammerTier();
    void showHammerPicture();
    void workHammers();
    void advanceMerges();
    void riseGoldAmounts();
    void showGoldAmounts();
    void showGold();
    void showStamina();
    void recoverStamina();
    void showWarnings();
    void showRedMarkers();
    void orderWeapons();
    void placeWeaponsAtStart();
    void resizeWeapons();
    void drawMirrors();
    void showWeaponPictures();

    // The make button released: spend a stamina point and put a working hammer on the board.
    void startMaking();

    void buildNodeTree();
    void reopenPopups();
    void openPopup(engine::Node* popup, int zOrder);
    void openBonusTutorial();
    void openBonusEvent(std::int32_t bonuswhat);

    // The tick's parts: the messages other screens leave in the store, the game's seconds.
    void answerMessages();
    void readMessages();
    void countGameSecond();
    void endBonusTime();

    // What each forge button does when released on it.
    void marketButtonReleased();
    void openAdvertisementGold();

    // The hammer's work and merging (Forging.cpp).
    void showPuff(std::int32_t slot, const PuffFrame& puff);
    void weaponMade(std::int32_t slot);
    void bonusPuffDone(std::int32_t slot);
    void payForWeapon(std::int32_t slot);
    void keepOnBoard(std::int32_t slot);
    void mergeHeldWeapon();
    void firstOfItsLevel(std::int32_t merged);
    std::int32_t bestWeaponLevel() const;
    std::int32_t emptySlotCount() const;

    Sound sound;
    SaveData savedata;
    NewWeaponPopup newweaponpopup;
    // The game's random source: the C library's 48-bit generator, seeded with the time at
    // creation; every draw is one lrand48 value taken modulo its bound.
    RandomDraw random = [] { return lrand48(); };

    // The fields start with their values at creation.
    ForgeBoard board;
    StaminaGauge stamina;
    ForgeTutorial tutorial;
    TouchRect touchrect{-1, -1, 1, 1};
    engine::ActionList opening;  // the first frames: the music's delay, the cover lifting
    engine::Sprite* blackbackground = nullptr;
    engine::Sprite* makebutton = nullptr;
    engine::Sprite* buttoncover = nullptr;
    engine::Sprite* muscle = nullptr;
    engine::Sprite* goldicon = nullptr;
    std::array<engine::Sprite*, 9> goldnumber{};
    std::array<engine::Sprite*, 2> goldcomma{};
    engine::Sprite* goldchar = nullptr;
    std::array<engine::Sprite*, 2> redmark{};
    engine::Sprite* bonustimechar = nullptr;
    std::array<engine::Sprite*, 3> bonusnumber{};
    engine::Sprite* bonusunit = nullptr;
    engine::Sprite* lv10warning = nullptr;
    std::int32_t buttonwhat = 0;
    std::int32_t touchweapon = kNoWeaponHeld;
    std::int32_t hammerlv = 0;
    std::int32_t secondcnt = 0;
    std::int32_t lv10warningonoff = 0;
    // The store's state when the messages were last read and none was found (no store's values
    // are ever in state 0).
    std::uint64_t noMessagesState = 0;
};
