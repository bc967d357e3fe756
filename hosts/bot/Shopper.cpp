#include "Shopper.h"

namespace bot {

bool Shopper::marketExists() { return false; }

// The market is not in the game yet: no policy finds anything to buy, and no screen of the
// market's ever shows.
bool Shopper::wantsMarket(const ForgeView& /*view*/) const { return false; }

Moves Shopper::openMarket() const { return {}; }

bool Shopper::handles(const std::string& /*screen*/) const { return false; }

Moves Shopper::onScreen(const ForgeView& /*view*/) { return {}; }

}  // namespace bot
