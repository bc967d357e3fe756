#pragma once

#include <jni.h>

#include <memory>

#include "app/GameApplication.h"
#include "engine/Services.h"
#include "engine/backends/JniAssetSource.h"
#include "engine/backends/JniAudio.h"
#include "engine/backends/JniClassLoader.h"
#include "engine/backends/JniHostBridge.h"
#include "engine/backends/JniPlatform.h"
#include "engine/gles/GlesRenderer.h"

namespace android_host {

// Everything the library keeps for the process: the VM (through the class loader), the bridge into
// the host activity, the device as the host reports it, the assets and the sound as the Java host
// gives them, the OpenGL ES 2 renderer, and the one application object.
//
// Created once when the library is loaded and never destroyed: Android never unloads the library,
// and tearing JNI references down while the VM itself shuts down is not safe.
class AndroidHost {
public:
    // Installs the engine's services (platform, host bridge, audio and renderer) and creates the
    // application object; false
    // (with nothing installed) when the host activity's class cannot be found.
    static bool create(JavaVM* vm, JNIEnv* env, jclass hostActivity);
    static AndroidHost* get();  // nullptr before the library is loaded

    GameApplication& application() { return application_; }
    engine::JniPlatform& platform() { return platform_; }
    engine::JniAudio& audio() { return audio_; }
    engine::GlesRenderer& renderer() { return renderer_; }

private:
    AndroidHost(JavaVM* vm, JNIEnv* env, jclass hostActivity);

    engine::JniClassLoader classes_;
    engine::JniHostBridge bridge_;
    engine::JniPlatform platform_;
    engine::JniAssetSource assets_;
    engine::JniAudio audio_;
    engine::GlesRenderer renderer_;  // draws in the context of the renderer's thread
    engine::Services services_;  // the store is opened when the host names its file (openStore)
    GameApplication application_;
};

}  // namespace android_host
