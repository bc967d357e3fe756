#include "engine/backends/JniClassLoader.h"

#include <algorithm>

#include "engine/backends/JniExceptions.h"
#include "engine/backends/ScopedJniEnv.h"

namespace engine {

JniClassLoader::JniClassLoader(JavaVM* vm, JNIEnv* env, jclass anchor) : vm_(vm) {
    if (env == nullptr || anchor == nullptr) return;
    const ScopedLocalFrame frame(env, 4);
    if (!frame.ok()) return;
    const jclass classType = env->GetObjectClass(anchor);
    const jmethodID getClassLoader = env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (getClassLoader == nullptr) {
        clearPendingException(env, nullptr);
        return;
    }
    const jobject loader = env->CallObjectMethod(anchor, getClassLoader);
    if (clearPendingException(env, "Class.getClassLoader") || loader == nullptr) return;
    const jclass loaderType = env->GetObjectClass(loader);
    loadClass_ = env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (loadClass_ == nullptr) {
        clearPendingException(env, nullptr);
        return;
    }
    loader_ = env->NewGlobalRef(loader);
}

JniClassLoader::~JniClassLoader() {
    if (loader_ == nullptr) return;
    const ScopedJniEnv env(vm_);
    if (env.get() != nullptr) env.get()->DeleteGlobalRef(loader_);
}

jclass JniClassLoader::findClass(JNIEnv* env, const std::string& jniPath) const {
    // A JNI path has slashes; a dotted name is no class to FindClass, and so none here either.
    if (env == nullptr || jniPath.empty() || jniPath.find('.') != std::string::npos) return nullptr;
    if (loader_ == nullptr) {
        // Without the app's loader only the calling thread's own context can find the class.
        const jclass found = env->FindClass(jniPath.c_str());
        clearPendingException(env, nullptr);
        return found;
    }
    // ClassLoader.loadClass takes the binary name: dots, not slashes.
    std::string binaryName = jniPath;
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    const jstring name = env->NewStringUTF(binaryName.c_str());
    if (name == nullptr) {
        clearPendingException(env, nullptr);
        return nullptr;
    }
    const auto found = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, name));
    env->DeleteLocalRef(name);
    // ClassNotFoundException: a lookup that fails is no error, and nothing is reported.
    if (clearPendingException(env, nullptr)) {
        if (found != nullptr) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

}  // namespace engine
