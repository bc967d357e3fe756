#include "engine/backends/JniHostBridge.h"

#include "engine/Log.h"
#include "engine/backends/JniClassLoader.h"
#include "engine/backends/JniExceptions.h"
#include "engine/backends/ScopedJniEnv.h"

namespace engine {

namespace {

constexpr const char* kNoArgumentsNoResult = "()V";

}  // namespace

bool JniHostBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                         const std::string& signature) {
    // Calling a method with arguments without passing any would read garbage.
    if (classes_ == nullptr || signature != kNoArgumentsNoResult) return false;
    const ScopedJniEnv scopedEnv(classes_->vm());
    JNIEnv* const env = scopedEnv.get();
    if (env == nullptr) return false;
    // An exception already pending belongs to whoever called the game; the VM may not be called
    // until it is handled, so the call is skipped rather than the exception swallowed.
    if (env->ExceptionCheck()) {
        log("host call %s skipped: a Java exception is pending", methodName.c_str());
        return false;
    }
    const ScopedLocalFrame frame(env, 4);
    if (!frame.ok()) return false;

    const jclass hostClass = classes_->findClass(env, className);
    if (hostClass == nullptr) return false;
    const jmethodID method = env->GetStaticMethodID(hostClass, methodName.c_str(), signature.c_str());
    if (method == nullptr) {
        // NoSuchMethodError, or the class's initialiser failed: the lookup failed, silently.
        clearPendingException(env, nullptr);
        return false;
    }
    env->CallStaticVoidMethod(hostClass, method);
    const std::string context = "host method " + methodName;
    clearPendingException(env, context.c_str());
    return true;
}

}  // namespace engine
