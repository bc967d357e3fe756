#include "AndroidHost.h"

#include <atomic>

#include "HostClasses.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Platform.h"

namespace android_host {

namespace {

std::atomic<AndroidHost*> theHost{nullptr};

}  // namespace

AndroidHost::AndroidHost(JavaVM* vm, JNIEnv* env, jclass hostActivity)
    : classes_(vm, env, hostActivity),
      bridge_(&classes_),
      platform_(&classes_, kHostActivityClass),
      assets_(&classes_, kAssetsClass),
      audio_(&classes_, kAudioClass),
      renderer_(assets_) {}

bool AndroidHost::create(JavaVM* vm, JNIEnv* env, jclass hostActivity) {
    if (theHost.load() != nullptr) return true;
    if (vm == nullptr || env == nullptr || hostActivity == nullptr) return false;
    // Deliberately never deleted (see the class comment).
    auto* const host = new AndroidHost(vm, env, hostActivity);
    engine::setPlatform(&host->platform_);
    engine::HostBridge::setInstance(&host->bridge_);
    engine::AudioEngine::setInstance(&host->audio_);
    engine::Director::getInstance()->setRenderer(&host->renderer_);
    theHost.store(host);
    return true;
}

AndroidHost* AndroidHost::get() { return theHost.load(); }

}  // namespace android_host
