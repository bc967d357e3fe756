#include "engine/backends/StandInHost.h"

namespace engine {

namespace {

constexpr const char* kVoidSignature = "()V";
constexpr int kEventNoRewardedAd = 3;  // "no rewarded advertisement can be shown"

}  // namespace

StandInHost::StandInHost(std::string className, CallRecorder* recorder)
    : className_(std::move(className)),
      recorder_(recorder),
      methods_{"fullads1", "fullads2", "adsFunction", "adsFunction2"},
      rewarded_{"adsFunction", "adsFunction2"} {}

void StandInHost::setMethods(std::set<std::string> names) { methods_ = std::move(names); }

void StandInHost::setRewardedMethods(std::set<std::string> names) { rewarded_ = std::move(names); }

bool StandInHost::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                       const std::string& signature) {
    // The lookup, as the JNI one: class, then method by name and signature.
    if (className != className_ || signature != kVoidSignature || !methods_.count(methodName)) return false;
    if (recorder_) recorder_->record({PlatformCall::Kind::Host, methodName, {}});
    // A host without advertisements answers a rewarded request before the call returns.
    if (mode_ == AdsMode::None && rewarded_.count(methodName) && callback_) callback_(kEventNoRewardedAd);
    if (onCall_) onCall_(methodName);
    return true;
}

}  // namespace engine
