#pragma once

#include <jni.h>

#include <string>

namespace engine {

// Finds the app's classes from any thread. A thread that native code attached to the VM sees only
// the system class loader, which on Android does not know the app's classes; so the loader of one
// of the app's classes, found while the library loads, is kept and asked for every lookup.
class JniClassLoader {
public:
    // `env` belongs to the thread loading the library; `anchor` is a class of the app.
    JniClassLoader(JavaVM* vm, JNIEnv* env, jclass anchor);
    ~JniClassLoader();
    JniClassLoader(const JniClassLoader&) = delete;
    JniClassLoader& operator=(const JniClassLoader&) = delete;

    JavaVM* vm() const { return vm_; }

    // A new local reference to the class at `jniPath` ("com/ironvale/game/IronvaleActivity"), or
    // nullptr, with no exception left pending, when there is no such class.
    jclass findClass(JNIEnv* env, const std::string& jniPath) const;

private:
    JavaVM* const vm_;
    jobject loader_ = nullptr;  // a global reference; null when the anchor had none to give
    jmethodID loadClass_ = nullptr;
};

}  // namespace engine
