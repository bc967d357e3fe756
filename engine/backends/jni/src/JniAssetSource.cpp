/*
 * Fetches an asset's bytes by calling the Java host's static read method and copying the returned
 * array into a native vector.
 */
#include "engine/backends/JniAssetSource.h"

namespace engine {

std::optional<std::vector<unsigned char>> JniAssetSource::read(const std::string& name) const {
    std::optional<std::vector<unsigned char>> bytes;
    // The two extra local references are the name string and the returned array.
    calls_.call("read", "(Ljava/lang/String;)[B", 2, [&](JNIEnv* env, jclass assets, jmethodID method) {
        const jstring javaName = env->NewStringUTF(name.c_str());
        if (javaName == nullptr) return;  // out of memory: pending, cleared by the caller
        const auto array = static_cast<jbyteArray>(env->CallStaticObjectMethod(assets, method, javaName));
        if (env->ExceptionCheck() || array == nullptr) return;
        const jsize length = env->GetArrayLength(array);
        std::vector<unsigned char> copy(static_cast<std::size_t>(length));
        env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(copy.data()));
        // An empty array gives a present but empty vector; a null array or an exception leaves
        // bytes unset.
        if (!env->ExceptionCheck()) bytes = std::move(copy);
    });
    return bytes;
}

}  // namespace engine
