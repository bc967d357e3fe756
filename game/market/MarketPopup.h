#pragma once

#include <array>
#include <cstdint>

#include "engine/ActionList.h"
#include "ui/Popup.h"

// The shop, a popup over the forge: four upgrades bought with gold (rows 1-4), two rewarded
// advertisements with their cool-downs (rows 5-6) and two outside pages (rows 7-8). It reads the
// store when it opens and every half second while it is open (the forge ticks on under it), and
// tells the forge what changed only through the store ("goldnew", "hammernew", "redreset", ...).
class MarketPopup : public Popup {
public:
    static MarketPopup* create() { return make<MarketPopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "MarketPopup"; }

    // Ask the host activity for a rewarded advertisement: bonus time, gold.
    static void adsFunction();
    static void adsFunction2();

    void onFrame(float delta) override;

    void showCooldowns();
    void showNewMarks();
    void showHammerPicture();
    void showPrices();
    void showUpgradeLevels();
    void showOwnedGold();
    void showAdvertisementGold();
    void showSoldOut();
    void showWarnings();

protected:
    friend class Popup;
    MarketPopup() : Popup(Listens::KeysAndTouches, Ticks::EveryFrame) {}
    ~MarketPopup() override = default;
    bool build() override;

private:
    friend struct MarketPopupInspector;  // tests look at the nodes and counters

    std::span<const popupframe::PopupButton> buttons() const override;
    // Gold is not tested at touch down: an upgrade that costs too much still presses, its
    // release refuses.
    bool pressable(const popupframe::PopupButton& button) const override;
    void pressed(std::int32_t button) override;
    void backKey() override;
    void buyUpgrade(std::int32_t row, std::int32_t price);  // rows 0..3 = upgrades 1..4
    void refusePurchase();
    void offerAdvertisement(std::int32_t button);  // the two advertisement offers
    void close();                             // counts the closing, has the gold redrawn, removes
    void buildNodes();
    void buildLaterNodes();
    void refreshDisplays();  // the half-second redraw of what the forge may have changed

    engine::ActionList refresh;

    std::array<engine::Sprite*, 2> hpspeednumber{};
    std::array<engine::Sprite*, 2> hpfullnumber{};
    std::array<engine::Sprite*, 3> moneyupnumber{};
    std::array<engine::Sprite*, 2> hammernumber{};
    engine::Sprite* mygoldimage = nullptr;
    std::array<engine::Sprite*, 9> mygoldnumber{};
    std::array<engine::Sprite*, 2> mygoldcomma{};
    std::array<engine::Sprite*, 4> pricegoldicon{};
    std::array<std::array<engine::Sprite*, 9>, 4> pricenumber{};
    std::array<std::array<engine::Sprite*, 2>, 4> pricecomma{};
    std::array<engine::Sprite*, 6> rowbutton{};
    std::array<engine::Sprite*, 4> buyendimage{};
    engine::Sprite* warninggoldimage = nullptr;
    engine::Sprite* hammerimage = nullptr;
    std::array<engine::Sprite*, 4> newimage{};
    engine::Sprite* level7image = nullptr;
    engine::Sprite* level10image = nullptr;
    std::array<engine::Sprite*, 9> avgoldnumber{};
    std::array<engine::Sprite*, 2> avgoldcomma{};
    std::array<engine::Sprite*, 2> cooldownsecondsimage{};
    std::array<engine::Sprite*, 3> bonusdelaynumber{};
    std::array<engine::Sprite*, 3> avgolddelaynumber{};
    engine::Sprite* tutorialcoverimage = nullptr;
    engine::Sprite* adswarningimage = nullptr;
    std::array<engine::Sprite*, 3> hammerplus{};

    std::int32_t warninggoldcnt = 0;      // frames of the gold warning; 0 = not shown
    std::int32_t level7onoff = 0;         // a weapon of level 7 or more: row 5 unlocked
    std::int32_t level10onoff = 0;        // a weapon of level 10 or more: row 4 unlocked
    std::int32_t avgoldvalue = 0;         // the gold advertisement's reward
    std::int32_t adswarningcnt = 0;       // frames of the no-advertisement warning; 0 = not shown
    std::int32_t tutorialcoveronoff = 0;  // 1 while the tutorial cover is shown
};
