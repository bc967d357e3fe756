/*
 * Ties Java native method names to the C++ functions that serve them, through JNI's explicit
 * registration. Two tables pair each name and signature with a function pointer: one for the host
 * activity, one for the renderer glue. They are bound in that order, and the first failure ends
 * the work with false, which makes JNI_OnLoad refuse the library.
 */
#include "NativeMethods.h"

#include <cstddef>
#include <string>

#include "HostClasses.h"
#include "NativeCallback.h"
#include "RendererGlue.h"
#include "engine/backends/AndroidLog.h"
#include "engine/backends/JniExceptions.h"

namespace android_host {

namespace {

// JNI's tables take non-const strings and untyped function pointers.
JNINativeMethod method(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// The array is taken by reference so that its length is deduced: the one-entry host table gives
// count 1, and a new row needs no number changed.
template <std::size_t count>
bool bind(JNIEnv* env, jclass target, const char* className, const JNINativeMethod (&methods)[count]) {
    if (env->RegisterNatives(target, methods, static_cast<jint>(count)) == JNI_OK) return true;
    const std::string context = std::string("binding the native methods of ") + className;
    // The plain line is written only when no exception was pending to clear, so a failure without
    // one still leaves a trace.
    if (!engine::clearPendingException(env, context.c_str())) engine::writeAndroidLog(context + " failed");
    return false;
}

}  // namespace

bool registerNativeMethods(JNIEnv* env, jclass hostActivity) {
    // The JNI overload, not the game's adsdatavalue(int32_t) of the same name.
    jint (*const callback)(JNIEnv*, jobject, jint) = &adsdatavalue;
    const JNINativeMethod hostMethods[] = {
        method("adsdatavalue", "(I)I", reinterpret_cast<void*>(callback)),
    };
    // The casts drop the C++ types, so the compiler cannot check a row: "(IFF)V" must match a
    // function taking jint, jfloat, jfloat after the environment and class, and returning void.
    const JNINativeMethod rendererMethods[] = {
        method("openStore", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&openStore)),
        method("storeReportAfter", "(J)Ljava/lang/String;", reinterpret_cast<void*>(&storeReportAfter)),
        method("surfaceCreated", "()V", reinterpret_cast<void*>(&surfaceCreated)),
        method("surfaceChanged", "(II)V", reinterpret_cast<void*>(&surfaceChanged)),
        method("pictureArea", "(IIIIII)V", reinterpret_cast<void*>(&pictureArea)),
        method("stepFrame", "()I", reinterpret_cast<void*>(&stepFrame)),
        method("showFrame", "()Z", reinterpret_cast<void*>(&showFrame)),
        method("touchDown", "(IFF)V", reinterpret_cast<void*>(&touchDown)),
        method("touchMove", "(IFF)V", reinterpret_cast<void*>(&touchMove)),
        method("touchUp", "(IFF)V", reinterpret_cast<void*>(&touchUp)),
        method("touchCancel", "(IFF)V", reinterpret_cast<void*>(&touchCancel)),
        method("keyUp", "(I)V", reinterpret_cast<void*>(&keyUp)),
        method("pause", "()V", reinterpret_cast<void*>(&pause)),
        method("resume", "()V", reinterpret_cast<void*>(&resume)),
    };
    if (!bind(env, hostActivity, kHostActivityClass, hostMethods)) return false;

    const jclass renderer = env->FindClass(kRendererClass);
    if (renderer == nullptr) {
        // A failed FindClass leaves an exception pending, which must be cleared before further JNI
        // calls.
        engine::clearPendingException(env, nullptr);
        engine::writeAndroidLog(std::string("no class ") + kRendererClass);
        return false;
    }
    const bool bound = bind(env, renderer, kRendererClass, rendererMethods);
    env->DeleteLocalRef(renderer);
    return bound;
}

}  // namespace android_host
