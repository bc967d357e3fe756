#include "AndroidHost.h"

#include <atomic>

#include "HostClasses.h"

namespace android_host {

namespace {

std::atomic<AndroidHost*> theHost{nullptr};

// The store waits for the host to name its file (openStore).
engine::Services::Config servicesOf(engine::JniPlatform* platform, engine::JniHostBridge* bridge,
                                    engine::JniAudio* audio, engine::GlesRenderer* renderer) {
    engine::Services::Config services;
    services.platform = platform;
    services.hostBridge = bridge;
    services.audio = audio;
    services.renderer = renderer;
    services.storeLater = true;
    return services;
}

}  // namespace

AndroidHost::AndroidHost(JavaVM* vm, JNIEnv* env, jclass hostActivity)
    : classes_(vm, env, hostActivity),
      bridge_(&classes_, kHostActivityClass),
      platform_(&classes_, kHostActivityClass),
      assets_(&classes_, kAssetsClass),
      audio_(&classes_, kAudioClass),
      renderer_(assets_),
      services_(servicesOf(&platform_, &bridge_, &audio_, &renderer_)) {
    // A swapped buffer keeps nothing of the frame before: the renderer keeps it in a texture of
    // its own and draws only what changed there. It is copied onto a buffer only when the surface
    // renders (showFrame), which only a frame that changed asks for.
    renderer_.setKeptPixels(engine::GlesRenderer::KeptPixels::own);
    renderer_.setPresentsChangedFrames(false);
}

bool AndroidHost::create(JavaVM* vm, JNIEnv* env, jclass hostActivity) {
    // A repeated call succeeds without looking at its arguments and keeps the existing host.
    if (theHost.load() != nullptr) return true;
    if (vm == nullptr || env == nullptr || hostActivity == nullptr) return false;
    // Deliberately never deleted (see the class comment).
    theHost.store(new AndroidHost(vm, env, hostActivity));
    return true;
}

AndroidHost* AndroidHost::get() { return theHost.load(); }

}  // namespace android_host
