// libironvale_jvmprobe.so: what the JVM tests need to see inside the game's library, as native
// methods of the test class ironvale.jvmtest.NativeProbe. It links against libironvale.so and
// reaches the very engine objects the game uses (the store, the director, the host bridge), so
// the library under test is the one an app ships, without a hook of its own.

#include <jni.h>

#include <atomic>
#include <iterator>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/UserDefault.h"
#include "engine/backends/JniStrings.h"

namespace {

// Plays nothing; counts what the music was asked to do, from any thread.
class CountingAudio final : public engine::AudioEngine {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override { pauses.fetch_add(1); }
    void resumeBackgroundMusic() override { resumes.fetch_add(1); }
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}

    std::atomic<int> pauses{0};
    std::atomic<int> resumes{0};
};

CountingAudio countingAudio;

jint storeGet(JNIEnv* env, jclass, jstring key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(engine::utf8FromJava(env, key));
}

void storeSet(JNIEnv* env, jclass, jstring key, jint value) {
    engine::UserDefault::getInstance()->setIntegerForKey(engine::utf8FromJava(env, key), value);
}

jlong frames(JNIEnv*, jclass) { return static_cast<jlong>(engine::Director::getInstance()->getTotalFrames()); }

jint sceneCount(JNIEnv*, jclass) { return static_cast<jint>(engine::Director::getInstance()->getSceneStack().size()); }

jint language(JNIEnv*, jclass) {
    const engine::Application* const application = engine::Application::getInstance();
    return application != nullptr ? application->getCurrentLanguage() : -1;
}

jboolean openURL(JNIEnv* env, jclass, jstring url) {
    engine::Application* const application = engine::Application::getInstance();
    return application != nullptr && application->openURL(engine::utf8FromJava(env, url)) ? JNI_TRUE : JNI_FALSE;
}

void countMusic(JNIEnv*, jclass) { engine::AudioEngine::setInstance(&countingAudio); }
jint musicPauses(JNIEnv*, jclass) { return countingAudio.pauses.load(); }
jint musicResumes(JNIEnv*, jclass) { return countingAudio.resumes.load(); }

jboolean hostCall(JNIEnv* env, jclass, jstring className, jstring method, jstring signature) {
    const bool called = engine::HostBridge::getInstance()->callStaticVoidMethod(
        engine::utf8FromJava(env, className), engine::utf8FromJava(env, method), engine::utf8FromJava(env, signature));
    return called ? JNI_TRUE : JNI_FALSE;
}

// The same call from a thread the VM has never seen, as a native engine thread would make it.
jboolean hostCallFromNativeThread(JNIEnv* env, jclass, jstring className, jstring method, jstring signature) {
    const std::string cls = engine::utf8FromJava(env, className);
    const std::string name = engine::utf8FromJava(env, method);
    const std::string sig = engine::utf8FromJava(env, signature);
    bool called = false;
    std::thread caller([&] { called = engine::HostBridge::getInstance()->callStaticVoidMethod(cls, name, sig); });
    caller.join();
    return called ? JNI_TRUE : JNI_FALSE;
}

template <typename Function>
JNINativeMethod method(const char* name, const char* signature, Function* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    const jclass probe = env->FindClass("ironvale/jvmtest/NativeProbe");
    if (probe == nullptr) return JNI_ERR;
    const JNINativeMethod methods[] = {
        method("storeGet", "(Ljava/lang/String;)I", &storeGet),
        method("storeSet", "(Ljava/lang/String;I)V", &storeSet),
        method("frames", "()J", &frames),
        method("sceneCount", "()I", &sceneCount),
        method("language", "()I", &language),
        method("openURL", "(Ljava/lang/String;)Z", &openURL),
        method("countMusic", "()V", &countMusic),
        method("musicPauses", "()I", &musicPauses),
        method("musicResumes", "()I", &musicResumes),
        method("hostCall", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", &hostCall),
        method("hostCallFromNativeThread", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
               &hostCallFromNativeThread),
    };
    if (env->RegisterNatives(probe, methods, static_cast<jint>(std::size(methods))) != JNI_OK) return JNI_ERR;
    return JNI_VERSION_1_6;
}
