/*
 * Copies a Java string into a std::string and releases the VM's characters, so the result does not
 * depend on the Java reference.
 */
#include "engine/backends/JniStrings.h"

#include "engine/backends/JniExceptions.h"

namespace engine {

std::string utf8FromJava(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return {};
    const char* const chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        clearPendingException(env, nullptr);  // OutOfMemoryError
        return {};
    }
    std::string copy = chars;
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace engine
