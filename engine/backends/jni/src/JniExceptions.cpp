/*
 * Takes a pending Java exception off the thread and, when a context is given, turns it into one
 * log line. The exception is cleared before it is described, because asking it for its text needs
 * JNI calls that are not allowed while one is pending.
 */
#include "engine/backends/JniExceptions.h"

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// What the throwable says of itself; its own toString may throw, which is cleared too.
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text = "an exception that could not be described";
    if (env->PushLocalFrame(4) != JNI_OK) {
        // A refused frame leaves an OutOfMemoryError pending and must not be popped.
        env->ExceptionClear();
        return text;
    }
    const jclass type = env->GetObjectClass(thrown);
    const jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        const auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && described != nullptr) {
            const char* const chars = env->GetStringUTFChars(described, nullptr);
            if (chars != nullptr) {
                text = chars;
                env->ReleaseStringUTFChars(described, chars);
            }
        }
    }
    // Also covers a failed method lookup or character copy; in those cases text keeps its fallback
    // wording.
    env->ExceptionClear();
    env->PopLocalFrame(nullptr);
    return text;
}

}  // namespace

bool clearPendingException(JNIEnv* env, const char* context) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    const jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (context != nullptr && thrown != nullptr) {
        const std::string text = describe(env, thrown);
        log("%s threw %s", context, text.c_str());
    }
    if (thrown != nullptr) env->DeleteLocalRef(thrown);
    return true;
}

}  // namespace engine
