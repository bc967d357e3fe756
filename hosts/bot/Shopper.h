#pragma once

#include <string>

#include "BotOptions.h"
#include "ForgeView.h"
#include "Touches.h"

namespace bot {

// Goes to the market for a buying policy, and answers the market's advertisement offers.
class Shopper {
public:
    Shopper(Policy policy, Ads ads) : policy_(policy), ads_(ads) {}

    // On the bare forge: whether this policy has something to buy now.
    bool wantsMarket(const ForgeView& view) const;
    Moves openMarket() const;

    // The screens this shopper deals with (the market and what it leads to), and its moves there.
    bool handles(const std::string& screen) const;
    Moves onScreen(const ForgeView& view);

    int purchases() const { return purchases_; }

    // Whether the game has a market to buy in.
    static bool marketExists();

private:
    const Policy policy_;
    const Ads ads_;
    int purchases_ = 0;
};

}  // namespace bot
