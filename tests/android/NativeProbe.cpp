// libironvale_jvmprobe.so: what the JVM tests need to see inside the game's library, as native
// methods of the test class ironvale.jvmtest.NativeProbe. It links against libironvale.so and
// reaches the very engine objects the game uses (the store, the director, the host bridge), so
// the library under test is the one an app ships, without a hook of its own.

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>
#include <iterator>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/UserDefault.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/backends/JniStrings.h"
#include "engine/gles/EglOffscreen.h"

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

jboolean hostCall(JNIEnv* env, jclass, jstring method) {
    const bool called = engine::HostBridge::getInstance()->callMethod(engine::utf8FromJava(env, method));
    return called ? JNI_TRUE : JNI_FALSE;
}

// The same call from a thread the VM has never seen, as a native engine thread would make it.
jboolean hostCallFromNativeThread(JNIEnv* env, jclass, jstring method) {
    const std::string name = engine::utf8FromJava(env, method);
    bool called = false;
    std::thread caller([&] { called = engine::HostBridge::getInstance()->callMethod(name); });
    caller.join();
    return called ? JNI_TRUE : JNI_FALSE;
}

// The GPU's side of the test host: an OpenGL ES 2 context without a window, current on the thread
// that drives the frames, as GLSurfaceView's is on the renderer's thread.
std::unique_ptr<engine::EglOffscreen> offscreen;

jboolean offscreenBegin(JNIEnv*, jclass, jint width, jint height) {
    offscreen = engine::EglOffscreen::create(width, height);
    return offscreen && offscreen->makeCurrent() ? JNI_TRUE : JNI_FALSE;
}

// Android's way with a paused app: the context goes, and a new one comes with the next surface.
jboolean offscreenLoseContext(JNIEnv*, jclass) {
    return offscreen && offscreen->recreateContext() && offscreen->makeCurrent() ? JNI_TRUE : JNI_FALSE;
}

// The frame as it stands, 0xAARRGGBB per pixel, rows top down; null without a context.
jintArray offscreenPixels(JNIEnv* env, jclass) {
    if (!offscreen) return nullptr;
    const engine::FramePixels frame = offscreen->readPixels();
    std::vector<jint> argb(static_cast<std::size_t>(frame.width) * frame.height);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const unsigned char* const p = &frame.rgba[i * 4];
        argb[i] = static_cast<jint>((std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
    }
    const jintArray array = env->NewIntArray(static_cast<jsize>(argb.size()));
    if (array != nullptr) env->SetIntArrayRegion(array, 0, static_cast<jsize>(argb.size()), argb.data());
    return array;
}

const engine::Sprite* findSprite(const engine::Node& node, const std::string& image) {
    if (!node.isVisible()) return nullptr;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite != nullptr && sprite->getImage() == image) {
        return sprite;
    }
    for (const engine::Node* child : node.getChildren()) {
        if (const engine::Sprite* found = findSprite(*child, image)) return found;
    }
    return nullptr;
}

// Where the running scene shows a picture: the design rectangle {left, bottom, right, top} of the
// first visible sprite of it, or null when none shows it.
jfloatArray spriteBox(JNIEnv* env, jclass, jstring image) {
    const engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    const engine::Sprite* const sprite = scene != nullptr ? findSprite(*scene, engine::utf8FromJava(env, image)) : nullptr;
    if (sprite == nullptr) return nullptr;
    const engine::AffineTransform toWorld = sprite->getNodeToWorldTransform();
    const engine::Size size = sprite->getContentSize();
    const engine::Vec2 lowerLeft = toWorld.apply({0, 0}), upperRight = toWorld.apply({size.width, size.height});
    const jfloat box[] = {lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y};
    const jfloatArray array = env->NewFloatArray(4);
    if (array != nullptr) env->SetFloatArrayRegion(array, 0, 4, box);
    return array;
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
        method("hostCall", "(Ljava/lang/String;)Z", &hostCall),
        method("offscreenBegin", "(II)Z", &offscreenBegin),
        method("offscreenLoseContext", "()Z", &offscreenLoseContext),
        method("offscreenPixels", "()[I", &offscreenPixels),
        method("spriteBox", "(Ljava/lang/String;)[F", &spriteBox),
        method("hostCallFromNativeThread", "(Ljava/lang/String;)Z",
               &hostCallFromNativeThread),
    };
    if (env->RegisterNatives(probe, methods, static_cast<jint>(std::size(methods))) != JNI_OK) return JNI_ERR;
    return JNI_VERSION_1_6;
}
