// The entry point the host activity runs when it loads the library (System.loadLibrary).

#include <jni.h>

#include <string>

#include "AndroidHost.h"
#include "HostClasses.h"
#include "NativeMethods.h"
#include "engine/backends/AndroidLog.h"
#include "engine/backends/JniExceptions.h"

// Keeps the VM, creates the one application object, binds the native methods and writes one line
// to the Android log; nothing of the game runs here: it starts when the surface arrives.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Found through the loader of the class that is loading the library: the app's own.
    const jclass hostActivity = env->FindClass(android_host::kHostActivityClass);
    if (hostActivity == nullptr) {
        engine::clearPendingException(env, nullptr);
        engine::writeAndroidLog(std::string("no host activity class ") + android_host::kHostActivityClass);
        return JNI_ERR;
    }
    const bool ready = android_host::AndroidHost::create(vm, env, hostActivity) &&
                       android_host::registerNativeMethods(env, hostActivity);
    env->DeleteLocalRef(hostActivity);
    if (!ready) return JNI_ERR;
    engine::writeAndroidLog(std::string("library loaded for ") + android_host::kHostActivityClass);
    return JNI_VERSION_1_6;
}
