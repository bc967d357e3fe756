#pragma once

#include <jni.h>

namespace engine {

// The JNI environment of the calling thread. A thread the VM does not know yet (one of the host's
// native threads, say) is attached for the lifetime of this object and detached again after it;
// a Java thread is used as it is.
class ScopedJniEnv {
public:
    explicit ScopedJniEnv(JavaVM* vm);
    ~ScopedJniEnv();
    ScopedJniEnv(const ScopedJniEnv&) = delete;
    ScopedJniEnv& operator=(const ScopedJniEnv&) = delete;

    JNIEnv* get() const { return env_; }  // nullptr when the VM could not attach the thread

private:
    JavaVM* const vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

// Local references made inside this scope are released when it ends (a JNI local frame).
class ScopedLocalFrame {
public:
    ScopedLocalFrame(JNIEnv* env, jint capacity);
    ~ScopedLocalFrame();
    ScopedLocalFrame(const ScopedLocalFrame&) = delete;
    ScopedLocalFrame& operator=(const ScopedLocalFrame&) = delete;

    bool ok() const { return pushed_; }  // false: the VM was out of memory, nothing may be made

private:
    JNIEnv* const env_;
    bool pushed_ = false;
};

}  // namespace engine
