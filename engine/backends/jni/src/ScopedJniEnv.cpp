#include "engine/backends/ScopedJniEnv.h"

#include "engine/backends/JniExceptions.h"

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// The NDK declares AttachCurrentThread's first parameter JNIEnv**, the JDK void**: this argument
// converts to whichever the jni.h at hand asks for.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

}  // namespace

ScopedJniEnv::ScopedJniEnv(JavaVM* vm) : vm_(vm) {
    if (vm_ == nullptr) return;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env_), kJniVersion);
    if (state == JNI_OK) return;
    env_ = nullptr;
    if (state != JNI_EDETACHED) return;
    if (vm_->AttachCurrentThread(EnvOut{&env_}, nullptr) == JNI_OK) {
        attachedHere_ = true;
    } else {
        env_ = nullptr;
    }
}

ScopedJniEnv::~ScopedJniEnv() {
    if (!attachedHere_) return;
    // A thread leaves the VM with nothing pending.
    clearPendingException(env_, nullptr);
    vm_->DetachCurrentThread();
}

ScopedLocalFrame::ScopedLocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    if (env_ == nullptr) return;
    pushed_ = env_->PushLocalFrame(capacity) == JNI_OK;
    // The OutOfMemoryError of a refused frame is ours to clear: the caller simply does nothing.
    if (!pushed_) clearPendingException(env_, nullptr);
}

ScopedLocalFrame::~ScopedLocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
}

}  // namespace engine
