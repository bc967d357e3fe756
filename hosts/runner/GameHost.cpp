#include "runner/GameHost.h"

#include <iterator>

#include "protocol/HostProtocol.h"

namespace runner {

engine::StandInHost::Methods gameHostMethods() {
    return {.all = {std::begin(hostprotocol::kMethods), std::end(hostprotocol::kMethods)},
            .rewarded = {std::begin(hostprotocol::kRewardedMethods), std::end(hostprotocol::kRewardedMethods)},
            .noRewardedAdvertisementEvent = hostprotocol::kEventNoAdvertisement};
}

bool asksForRewardedAdvertisement(const std::string& method) {
    for (const char* const rewarded : hostprotocol::kRewardedMethods) {
        // With a std::string on one side this compares characters, not pointers; the match is
        // exact and case-sensitive.
        if (method == rewarded) return true;
    }
    return false;
}

}  // namespace runner
