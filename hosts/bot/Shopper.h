#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "BotOptions.h"
#include "ForgeView.h"
#include "Touches.h"

namespace bot {

// The market's four upgrades as the player reads them on its rows: the upgrade's level now,
// whether it is at its cap and what its next step costs.
struct UpgradeOffer {
    int row = 0;             // 1 stamina speed, 2 stamina maximum, 3 gold bonus, 4 hammer
    std::int32_t price = 0;  // of the next step; 0 at the cap
    bool open = false;       // not at its cap, and its button can be pressed now
};

// The upgrades on sale, from the store and the board as the market shows them: during the
// tutorial only stamina speed; the hammer only once a weapon of level 10 or more is on the board.
UpgradeOffer offerOf(int row, std::int32_t bestLevel);

// What a policy buys next with the gold it has; none to buy nothing now. Greedy takes the cheapest
// open upgrade it can afford. Saver takes only the hammer, and the one step of stamina speed the
// tutorial asks for (without it the tutorial never ends and the hammer is never on sale).
std::optional<int> choosePurchase(Policy policy, std::int32_t gold, std::int32_t bestLevel);

// Goes to the market for a buying policy and answers the market's advertisement offers: with
// Ads::Watch it takes each offer whose cooldown is over and answers, as the host, as an
// advertisement watched to its end would.
class Shopper {
public:
    Shopper(Policy policy, Ads ads) : policy_(policy), ads_(ads) {}

    // On the bare forge: whether there is something to buy or an offer to take now. Throws
    // std::runtime_error when the market button has opened no market three times running: the
    // policy cannot be played in this build of the game.
    bool wantsMarket(const ForgeView& view, std::int64_t frame);
    Moves openMarket(std::int64_t frame);

    // The screens this shopper deals with (the market and the advertisement), and its moves there.
    bool handles(const std::string& screen) const;
    Moves onScreen(const ForgeView& view, std::int64_t frame);

    int purchases() const { return purchases_; }

private:
    std::optional<int> adOffer(const ForgeView& view) const;  // 5 bonus time, 6 gold
    Moves inMarket(const ForgeView& view, std::int64_t frame);
    Moves watchAdvertisement();

    const Policy policy_;
    const Ads ads_;
    int purchases_ = 0;
    int tappedRow_ = 0;                  // the row tapped on the last move in the market
    std::int32_t levelBeforeTap_ = 0;    // the upgrade's level before that tap
    std::int64_t notBefore_ = 0;         // after a visit that bought nothing, the next one waits
    bool awaitingMarket_ = false;        // the market button was tapped; the market should be up
    int marketNotOpened_ = 0;
};

}  // namespace bot
