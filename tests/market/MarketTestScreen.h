#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "ads/AvGoldPopup.h"
#include "engine/Sprite.h"
#include "market/MarketPopup.h"

// What the market's tests look at: the popup's own nodes and counters.
struct MarketPopupInspector {
    MarketPopup& market;

    engine::Sprite* cover() const { return market.buttoncover; }
    engine::Sprite* goldDigit(int i) const { return market.mygoldnumber[i]; }
    engine::Sprite* goldComma(int k) const { return market.mygoldcomma[k]; }
    engine::Sprite* goldLabel() const { return market.mygoldimage; }
    engine::Sprite* priceDigit(int row, int i) const { return market.pricenumber[row][i]; }
    engine::Sprite* priceComma(int row, int k) const { return market.pricecomma[row][k]; }
    engine::Sprite* priceCoin(int row) const { return market.pricegoldicon[row]; }
    engine::Sprite* cap(int row) const { return market.rowbutton[row]; }
    engine::Sprite* stamp(int row) const { return market.buyendimage[row]; }
    engine::Sprite* badge(int row) const { return market.newimage[row]; }
    engine::Sprite* goldWarning() const { return market.warninggoldimage; }
    engine::Sprite* adsWarning() const { return market.adswarningimage; }
    engine::Sprite* hammer() const { return market.hammerimage; }
    engine::Sprite* level7Lock() const { return market.level7image; }
    engine::Sprite* level10Lock() const { return market.level10image; }
    engine::Sprite* adGoldDigit(int i) const { return market.avgoldnumber[i]; }
    engine::Sprite* adGoldComma(int k) const { return market.avgoldcomma[k]; }
    engine::Sprite* waitLabel(int k) const { return market.cooldownsecondsimage[k]; }
    engine::Sprite* bonusDelayDigit(int i) const { return market.bonusdelaynumber[i]; }
    engine::Sprite* goldDelayDigit(int i) const { return market.avgolddelaynumber[i]; }
    engine::Sprite* tutorialCover() const { return market.tutorialcoverimage; }
    engine::Sprite* plus(int i) const { return market.hammerplus[i]; }
    engine::Sprite* speedDigit(int i) const { return market.hpspeednumber[i]; }
    engine::Sprite* maximumDigit(int i) const { return market.hpfullnumber[i]; }
    engine::Sprite* bonusDigit(int i) const { return market.moneyupnumber[i]; }
    engine::Sprite* hammerDigit(int i) const { return market.hammernumber[i]; }

    std::int32_t held() const { return market.buttonwhat; }
    std::int32_t adGold() const { return market.avgoldvalue; }

    std::array<engine::Sprite*, 9> goldDigits() const { return market.mygoldnumber; }
    std::array<engine::Sprite*, 9> priceDigits(int row) const { return market.pricenumber[row]; }
    std::array<engine::Sprite*, 9> adGoldDigits() const { return market.avgoldnumber; }
    std::array<engine::Sprite*, 3> bonusDelayDigits() const { return market.bonusdelaynumber; }
    std::array<engine::Sprite*, 3> goldDelayDigits() const { return market.avgolddelaynumber; }
};

struct AvGoldPopupInspector {
    AvGoldPopup& popup;

    engine::Sprite* cover() const { return popup.buttoncover; }
    engine::Sprite* icon() const { return popup.goldicon; }
    engine::Sprite* comma(int k) const { return popup.goldcomma[k]; }
    engine::Sprite* unit() const { return popup.goldchar; }
    std::array<engine::Sprite*, 9> digits() const { return popup.goldnumber; }
    std::int32_t amount() const { return popup.avgoldvalue; }
    std::int32_t shift() const { return popup.goldlocation; }
};

namespace markettest {

// A node's position or anchor, comparable in an expectation.
using Pos = std::pair<float, float>;
inline Pos pos(const engine::Node* node) { return {node->getPositionX(), node->getPositionY()}; }
inline Pos anchor(const engine::Node* node) { return {node->getAnchorPoint().x, node->getAnchorPoint().y}; }

// The centre of the close button (row 0) or of the button of row 1 .. 8.
struct Point {
    float x, y;
};
Point button(int row);

// Opens the market over the screen as the forge does (anchor and position (0, 0), z-order 1000).
MarketPopup* openMarket(engine::Layer* screen);

// The number that digit nodes show, most significant first, read from the visible nodes that
// have a picture of the family (index 0 = ones): "1500"; "" when none is shown.
std::string shownNumber(std::span<engine::Sprite* const> digits, const std::string& family);

// A board whose best weapon is `level` (slot 0), the other slots empty.
void boardWithBest(testsupport::TestWorld& world, std::int32_t level);

// The tutorial is over and the upgrades are as the first start leaves them.
void firstStartValues(testsupport::TestWorld& world);

}  // namespace markettest
