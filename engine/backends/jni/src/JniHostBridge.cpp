#include "engine/backends/JniHostBridge.h"

#include "engine/backends/JniStaticCalls.h"

namespace engine {

namespace {

constexpr const char* kNoArgumentsNoResult = "()V";

}  // namespace

bool JniHostBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                         const std::string& signature) {
    // Calling a method with arguments without passing any would read garbage.
    if (classes_ == nullptr || signature != kNoArgumentsNoResult) return false;
    return JniStaticCalls(classes_, className, "host method").call(methodName.c_str(), signature.c_str(), 0,
                                                   [](JNIEnv* env, jclass host, jmethodID method) {
                                                       env->CallStaticVoidMethod(host, method);
                                                   });
}

}  // namespace engine
