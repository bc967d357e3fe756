#include "engine/backends/StandInHost.h"

namespace engine {

StandInHost::StandInHost(CallRecorder* recorder, Methods methods) : recorder_(recorder), methods_(std::move(methods)) {}

bool StandInHost::callMethod(const std::string& methodName) {
    if (!methods_.all.count(methodName)) return false;  // the lookup failed, as a real host's would
    if (recorder_) recorder_->record({PlatformCall::Kind::Host, methodName, {}});
    // A host without advertisements answers a rewarded request before the call returns.
    if (mode_ == AdsMode::None && methods_.rewarded.count(methodName) && callback_) {
        callback_(methods_.noRewardedAdvertisementEvent);
    }
    if (onCall_) onCall_(methodName);
    return true;
}

}  // namespace engine
