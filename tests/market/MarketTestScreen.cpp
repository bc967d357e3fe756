/*
 * Puts a market on a screen for the tests and turns rows into touch points and digit pictures into
 * text. Saved values and the board are written first, then openMarket() adds the popup to the
 * caller's screen. Taps go through button(), and shownNumber() reads the result.
 */
#include "MarketTestScreen.h"

namespace markettest {

Point button(int row) {
    if (row == 0) return {602.0f, 977.0f};
    constexpr float kBottom[8] = {845, 737, 629, 516, 415, 307, 187, 79};
    // Rows run from 1 to 8 here; row 1 gives 845 + 28 = 873.
    return {543.0f, kBottom[row - 1] + 28.0f};
}

MarketPopup* openMarket(engine::Layer* screen) {
    MarketPopup* const market = MarketPopup::create();
    market->setAnchorPoint({0.0f, 0.0f});
    market->setPosition(0.0f, 0.0f);
    screen->addChild(market, 1000);
    return market;
}

std::string shownNumber(std::span<engine::Sprite* const> digits, const std::string& family) {
    const std::size_t cut = family.find("%i");
    const std::string prefix = family.substr(0, cut);
    const std::string suffix = family.substr(cut + 2);
    std::string number;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const engine::Sprite* const node = digits[i];
        if (!node->isVisible() || !node->hasImage()) continue;
        const std::string& image = node->getImage();
        // Exactly one character may stand between prefix and suffix; another length or start gives
        // "?".
        if (image.size() != prefix.size() + 1 + suffix.size() || image.rfind(prefix, 0) != 0) return "?";
        number += image[prefix.size()];
    }
    return number;
}

void boardWithBest(testsupport::TestWorld& world, std::int32_t level) {
    for (int slot = 0; slot < 30; ++slot) world.set("weapondata[" + std::to_string(slot) + "]", 0);
    world.set("weapondata[0]", level);
}

void firstStartValues(testsupport::TestWorld& world) {
    world.set("markethpspeed", 10);
    world.set("markethpfull", 5);
    world.set("marketmoneyup", 0);
    world.set("markethammer", 1);
    world.set("tutorialcnt", 100);
}

}  // namespace markettest
