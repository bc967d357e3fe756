#pragma once

#include <string>

#include "engine/backends/StandInHost.h"

namespace runner {

// The stand-in host activity's methods for this game, from the game's host protocol.
engine::StandInHost::Methods gameHostMethods();

// Whether a call of the host's asks for a rewarded advertisement (and so ends in a host event).
bool asksForRewardedAdvertisement(const std::string& method);

}  // namespace runner
