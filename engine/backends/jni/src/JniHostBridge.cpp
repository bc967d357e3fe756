#include "engine/backends/JniHostBridge.h"

#include "engine/backends/JniStaticCalls.h"

namespace engine {

namespace {

constexpr const char* kNoArgumentsNoResult = "()V";

}  // namespace

bool JniHostBridge::callMethod(const std::string& methodName) {
    // Only the "()V" method of that name is found: calling one that takes arguments without
    // passing any would read garbage.
    if (classes_ == nullptr) return false;
    return JniStaticCalls(classes_, hostClass_, "host method").call(methodName.c_str(), kNoArgumentsNoResult, 0,
                                                   [](JNIEnv* env, jclass host, jmethodID method) {
                                                       env->CallStaticVoidMethod(host, method);
                                                   });
}

}  // namespace engine
