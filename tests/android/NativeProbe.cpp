// libironvale_jvmprobe.so: what the JVM tests need to see inside the game's library, as native
// methods of the test class ironvale.jvmtest.NativeProbe. It links against libironvale.so and
// reaches the very engine objects the game uses (the store, the director, the host bridge), so
// the library under test is the one an app ships, without a hook of its own.

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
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
#include "engine/gles/GlesRenderer.h"
#include "WholeRedraw.h"

#include <GLES2/gl2.h>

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

// A buffer that holds nothing of any frame: a colour no frame of the game has, so that a frame
// which left any pixel to the buffer shows it.
void wipeBuffer() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

jboolean offscreenBegin(JNIEnv*, jclass, jint width, jint height) {
    offscreen = engine::EglOffscreen::create(width, height);
    if (!offscreen || !offscreen->makeCurrent()) return JNI_FALSE;
    wipeBuffer();
    return JNI_TRUE;
}

// Android's way with a paused app: the context goes, and a new one comes with the next surface,
// whose buffer holds nothing either.
jboolean offscreenLoseContext(JNIEnv*, jclass) {
    if (!offscreen || !offscreen->recreateContext() || !offscreen->makeCurrent()) return JNI_FALSE;
    wipeBuffer();
    return JNI_TRUE;
}

// The pixels as 0xAARRGGBB, rows top down.
jintArray argbPixels(JNIEnv* env, const engine::FramePixels& frame) {
    std::vector<jint> argb(static_cast<std::size_t>(frame.width) * frame.height);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const unsigned char* const p = &frame.rgba[i * 4];
        argb[i] = static_cast<jint>((std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
    }
    const jintArray array = env->NewIntArray(static_cast<jsize>(argb.size()));
    if (array != nullptr) env->SetIntArrayRegion(array, 0, static_cast<jsize>(argb.size()), argb.data());
    return array;
}

// The frame as it stands; null without a context.
jintArray offscreenPixels(JNIEnv* env, jclass) { return offscreen ? argbPixels(env, offscreen->readPixels()) : nullptr; }

// What the display shows: the buffer last swapped, until the next swap.
engine::FramePixels shownBuffer;

// A swap: the buffer goes to the display, and the next one holds nothing of the frame shown
// before, as GLSurfaceView's buffers.
void offscreenSwap(JNIEnv*, jclass) {
    if (!offscreen) return;
    shownBuffer = offscreen->readPixels();
    wipeBuffer();
}

// Deliberately never deleted, as the library's host is not: the director may hold it to the end.
jvmprobe::WholeRedraw* wholeRedraw = nullptr;
engine::EglOffscreen* wholeOutput = nullptr;
engine::GlesRenderer* testedRenderer = nullptr;  // the library's, once the frames are drawn whole beside it
jvmprobe::WholeRedraw::Area wholeArea{};

// From the next frame on, every frame is drawn whole beside the library's, on a surface of the
// picture's size (x, bottom, width, height on the library's surface). Once only, before the first
// frame. A whole frame is drawn at the surface's corner: a picture sampled smoothly at another
// place comes out a step of colour apart.
jboolean redrawWholeBeside(JNIEnv* env, jclass, jstring assetFolder, jint x, jint bottom, jint width, jint height) {
    auto* const tested = dynamic_cast<engine::GlesRenderer*>(engine::Director::getInstance()->getRenderer());
    if (tested == nullptr || !offscreen || wholeRedraw != nullptr || x < 0 || bottom < 0 ||
        x + width > offscreen->width() || bottom + height > offscreen->height()) {
        return JNI_FALSE;
    }
    wholeOutput = engine::EglOffscreen::create(width, height).release();
    if (wholeOutput == nullptr) return JNI_FALSE;
    wholeArea = {x, bottom, width, height};
    wholeRedraw = new jvmprobe::WholeRedraw(*tested, *offscreen, engine::utf8FromJava(env, assetFolder), *wholeOutput,
                                            {0, 0, width, height});
    testedRenderer = tested;
    engine::Director::getInstance()->setRenderer(wholeRedraw);
    return offscreen->makeCurrent() ? JNI_TRUE : JNI_FALSE;
}

// Whether the surface's buffer holds only what the last swap (or a new context) left in it:
// nothing drew onto it since.
jboolean bufferUntouched(JNIEnv*, jclass) {
    if (!offscreen) return JNI_FALSE;
    const engine::FramePixels now = offscreen->readPixels();
    const unsigned char wiped[] = {255, 0, 255, 255};
    for (std::size_t i = 0; i + 4 <= now.rgba.size(); i += 4) {
        if (!std::equal(wiped, wiped + 4, &now.rgba[i])) return JNI_FALSE;
    }
    return JNI_TRUE;
}

// The buffer last swapped, as offscreenPixels gives a frame.
jintArray shownPixels(JNIEnv* env, jclass) { return argbPixels(env, shownBuffer); }

// Where what the display shows (the buffer last swapped) differs from the last frame drawn whole
// inside black bars: the first pixel that does, or null where none does.
jstring differenceFromWholeRedraw(JNIEnv* env, jclass) {
    if (!offscreen || wholeOutput == nullptr) return engine::javaFromUtf8(env, "no frame drawn whole beside the library's");
    const engine::FramePixels& shown = shownBuffer;
    if (shown.width != offscreen->width() || shown.height != offscreen->height()) {
        return engine::javaFromUtf8(env, "no buffer shown yet");
    }
    const engine::FramePixels whole = wholeOutput->makeCurrent() ? wholeOutput->readPixels() : engine::FramePixels{};
    if (!offscreen->makeCurrent() || whole.width != wholeArea.width || whole.height != wholeArea.height) {
        return engine::javaFromUtf8(env, "the frame drawn whole does not read back");
    }
    const int top = shown.height - wholeArea.bottom - wholeArea.height;  // the rows run top down
    const unsigned char bar[] = {0, 0, 0, 255};
    const auto rgba = [](const unsigned char* p) {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
    };
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const int wx = x - wholeArea.x, wy = y - top;
            const bool inPicture = wx >= 0 && wy >= 0 && wx < whole.width && wy < whole.height;
            const unsigned char* const expected =
                inPicture ? &whole.rgba[(static_cast<std::size_t>(wy) * whole.width + wx) * 4] : bar;
            const unsigned char* const drawn = &shown.rgba[(static_cast<std::size_t>(y) * shown.width + x) * 4];
            if (std::equal(drawn, drawn + 4, expected)) continue;
            return engine::javaFromUtf8(env, "the pixel at (" + std::to_string(x) + ", " + std::to_string(y) +
                                                 ") from the top left is " + rgba(drawn) + " where the frame drawn whole has " +
                                                 rgba(expected) + (inPicture ? "" : ", a bar's black"));
        }
    }
    return nullptr;
}

// The library's renderer, beside which the frames may be drawn whole; null before it draws.
engine::GlesRenderer* libraryRenderer() {
    if (testedRenderer != nullptr) return testedRenderer;
    return dynamic_cast<engine::GlesRenderer*>(engine::Director::getInstance()->getRenderer());
}

// The share of the picture the library's renderer drew again in the last frame: 0 when nothing
// on it had changed, 1 when it drew it whole.
jdouble shareRedrawn(JNIEnv*, jclass) {
    engine::GlesRenderer* const renderer = libraryRenderer();
    return renderer != nullptr ? renderer->shareRedrawnLastFrame() : -1;
}

// The old way of the library's renderer for a while (every frame drawn whole, as a surface that
// keeps nothing once shown would need without a frame of its own), or the frame kept again.
jboolean keepFrame(JNIEnv*, jclass, jboolean kept) {
    engine::GlesRenderer* const renderer = libraryRenderer();
    if (renderer == nullptr) return JNI_FALSE;
    renderer->setKeptPixels(kept ? engine::GlesRenderer::KeptPixels::own : engine::GlesRenderer::KeptPixels::redrawn);
    return JNI_TRUE;
}

// The CPU time of the whole process so far, every thread's (the driver's too), in nanoseconds.
jlong processCpuNanos(JNIEnv*, jclass) {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<jlong>(now.tv_sec) * 1000000000 + now.tv_nsec;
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
        method("offscreenSwap", "()V", &offscreenSwap),
        method("shownPixels", "()[I", &shownPixels),
        method("bufferUntouched", "()Z", &bufferUntouched),
        method("redrawWholeBeside", "(Ljava/lang/String;IIII)Z", &redrawWholeBeside),
        method("differenceFromWholeRedraw", "()Ljava/lang/String;", &differenceFromWholeRedraw),
        method("shareRedrawn", "()D", &shareRedrawn),
        method("keepFrame", "(Z)Z", &keepFrame),
        method("processCpuNanos", "()J", &processCpuNanos),
        method("hostCallFromNativeThread", "(Ljava/lang/String;)Z",
               &hostCallFromNativeThread),
    };
    if (env->RegisterNatives(probe, methods, static_cast<jint>(std::size(methods))) != JNI_OK) return JNI_ERR;
    return JNI_VERSION_1_6;
}
