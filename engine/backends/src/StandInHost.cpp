#include "engine/backends/StandInHost.h"

namespace engine {

namespace {

constexpr int kEventNoRewardedAd = 3;  // "no rewarded advertisement can be shown"

}  // namespace

StandInHost::StandInHost(CallRecorder* recorder)
    : recorder_(recorder),
      methods_{"fullads1", "fullads2", "adsFunction", "adsFunction2"},
      rewarded_{"adsFunction", "adsFunction2"} {}

void StandInHost::setMethods(std::set<std::string> names) { methods_ = std::move(names); }

void StandInHost::setRewardedMethods(std::set<std::string> names) { rewarded_ = std::move(names); }

bool StandInHost::callMethod(const std::string& methodName) {
    if (!methods_.count(methodName)) return false;  // the lookup failed, as a real host's would
    if (recorder_) recorder_->record({PlatformCall::Kind::Host, methodName, {}});
    // A host without advertisements answers a rewarded request before the call returns.
    if (mode_ == AdsMode::None && rewarded_.count(methodName) && callback_) callback_(kEventNoRewardedAd);
    if (onCall_) onCall_(methodName);
    return true;
}

}  // namespace engine
