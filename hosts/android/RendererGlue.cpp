#include "RendererGlue.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "AndroidHost.h"
#include "KeyCodes.h"
#include "NativeBoundary.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/UserDefault.h"
#include "engine/backends/JniStrings.h"
#include "runner/FrameStep.h"

namespace android_host {

namespace {

// The application once launching has finished, or nullptr before that.
GameApplication* launchedApplication() {
    AndroidHost* const host = AndroidHost::get();
    if (host == nullptr || !host->application().hasLaunched()) return nullptr;
    return &host->application();
}

engine::Director& director() { return *engine::Director::getInstance(); }

// A position the host could not measure reaches nothing.
bool measurable(jfloat x, jfloat y) { return std::isfinite(x) && std::isfinite(y); }

// Where the picture lies on the surface, from its lower left; only the renderer's thread reads or
// writes it.
struct PictureOnSurface {
    int surfaceWidth = 0, surfaceHeight = 0;
    int x = 0, bottom = 0, width = 0, height = 0;
    bool hasBars() const { return width < surfaceWidth || height < surfaceHeight; }
};
PictureOnSurface picture;

void clearBlack(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    glScissor(x, y, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The bars around the picture, they alone (clearing the picture too, only to cover it again, made
// a shown frame about a quarter dearer off-screen).
void clearBars() {
    const PictureOnSurface& p = picture;
    if (!p.hasBars()) return;
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    clearBlack(0, 0, p.surfaceWidth, p.bottom);                                                   // below
    clearBlack(0, p.bottom + p.height, p.surfaceWidth, p.surfaceHeight - p.bottom - p.height);  // above
    clearBlack(0, p.bottom, p.x, p.height);                                                      // left
    clearBlack(p.x + p.width, p.bottom, p.surfaceWidth - p.x - p.width, p.height);              // right
    glDisable(GL_SCISSOR_TEST);
}

// The last frame went straight onto the surface's buffer, not into the kept frame (none could be
// made, or the renderer was told to draw every frame whole), and that buffer has not been shown.
bool surfaceHoldsLastFrame = false;

// A swapped buffer's old content is undefined, so every buffer shown gets the whole picture: the
// frame the renderer keeps (AndroidHost), copied out, and the bars cleared around it. Without a
// kept frame that fits (a new context, a resize, before the first frame) the buffer is cleared
// black rather than left as it was, and the answer is false.
bool showKeptFrame(engine::GlesRenderer& renderer) {
    const bool shown = renderer.keptFrameFitsOutput() || surfaceHoldsLastFrame;
    if (renderer.keptFrameFitsOutput()) {
        clearBars();
        renderer.presentKeptFrame();
    } else if (surfaceHoldsLastFrame) {
        clearBars();
    } else {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    surfaceHoldsLastFrame = false;
    return shown;
}

// The host kit's frame step, on the renderer's thread; the host's answers come through the
// native callback at once, so none waits in it.
runner::FrameStep& frameStep() {
    static runner::FrameStep step;
    return step;
}

// Bits of a frame's outcome, as IronvaleRenderer names them.
constexpr jint kFrameChanged = 1;
constexpr jint kFrameEnded = 2;

}  // namespace

jboolean openStore(JNIEnv* env, jclass, jstring path) {
    return guarded("openStore", jboolean{JNI_FALSE}, [&]() -> jboolean {
        // The game reads the store from its first scene on; switching files under it would mix two saves.
        if (AndroidHost::get() == nullptr || launchedApplication() != nullptr) return JNI_FALSE;
        const std::string file = engine::utf8FromJava(env, path);
        if (file.empty()) return JNI_FALSE;
        engine::UserDefault::openFile(file);
        return engine::UserDefault::getInstance()->isFileBacked() ? JNI_TRUE : JNI_FALSE;
    });
}

jstring storeReportAfter(JNIEnv* env, jclass, jlong shownSerial) {
    return guarded("storeReportAfter", static_cast<jstring>(nullptr), [&]() -> jstring {
        const engine::UserDefault::Report report = engine::UserDefault::getInstance()->lastReport();
        if (report.serial <= static_cast<std::uint64_t>(shownSerial)) return nullptr;  // nothing new: nothing made
        const std::string line = std::to_string(report.serial) + (report.ongoing ? " 1 " : " 0 ") + report.text;
        return engine::javaFromUtf8(env, line);  // the store's lines are valid UTF-8
    });
}

// A new context: Android dropped the old one with every texture in it (the app was paused), or
// this is the first. The renderer makes its program and textures again as it draws.
void surfaceCreated(JNIEnv*, jclass) {
    guarded("surfaceCreated", [&] {
        surfaceHoldsLastFrame = false;
        if (AndroidHost* const host = AndroidHost::get()) host->renderer().contextLost();
    });
}

void surfaceChanged(JNIEnv* env, jclass caller, jint width, jint height) {
    pictureArea(env, caller, width, height, 0, 0, width, height);
}

void pictureArea(JNIEnv*, jclass, jint surfaceWidth, jint surfaceHeight, jint x, jint bottom, jint width, jint height) {
    guarded("pictureArea", [&] {
        AndroidHost* const host = AndroidHost::get();
        if (host == nullptr || width <= 0 || height <= 0 || x < 0 || bottom < 0 || x + width > surfaceWidth ||
            bottom + height > surfaceHeight) {
            return;
        }
        picture = {surfaceWidth, surfaceHeight, x, bottom, width, height};
        surfaceHoldsLastFrame = false;  // a new surface, or the picture elsewhere on it
        const engine::Size pixels{static_cast<float>(width), static_cast<float>(height)};
        host->platform().setFrameSize(pixels);
        host->renderer().setOutputSize(width, height);
        host->renderer().setOutputOrigin(x, bottom);
        if (!host->application().hasLaunched()) {
            // The game's view takes the size the platform now reports.
            host->application().launch();
            return;
        }
        if (engine::GLView* const view = director().getOpenGLView()) view->setFrameSize(pixels);
    });
}

jint stepFrame(JNIEnv*, jclass) {
    // A frame that failed half-way may have drawn: it is shown rather than lost.
    return guarded("stepFrame", kFrameChanged, [&]() -> jint {
        GameApplication* const application = launchedApplication();
        if (application == nullptr) return 0;  // no surface yet: nothing to run
        // launch() answers what the one launch returned; a game that could not start has ended.
        if (!application->launch()) return kFrameEnded;
        engine::GlesRenderer& renderer = AndroidHost::get()->renderer();
        const std::size_t drawnBefore = renderer.framesDrawn();
        const runner::FrameStep::Outcome outcome = frameStep().run();
        // A frame the director did not draw (in the background) changed nothing on the surface.
        const bool changed = renderer.framesDrawn() != drawnBefore && renderer.presentedLastFrame();
        if (changed) surfaceHoldsLastFrame = !renderer.keptFrameFitsOutput();
        return (changed ? kFrameChanged : 0) | (outcome == runner::FrameStep::Outcome::Ran ? 0 : kFrameEnded);
    });
}

jboolean showFrame(JNIEnv*, jclass) {
    return guarded("showFrame", jboolean{JNI_FALSE}, [&]() -> jboolean {
        AndroidHost* const host = AndroidHost::get();
        return host != nullptr && showKeptFrame(host->renderer()) ? JNI_TRUE : JNI_FALSE;
    });
}

void touchDown(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y) {
    guarded("touchDown", [&] {
        if (launchedApplication() != nullptr && measurable(x, y)) director().handleTouchBegan(pointerId, x, y);
    });
}

void touchMove(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y) {
    guarded("touchMove", [&] {
        if (launchedApplication() != nullptr && measurable(x, y)) director().handleTouchMoved(pointerId, x, y);
    });
}

void touchUp(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y) {
    guarded("touchUp", [&] {
        if (launchedApplication() != nullptr && measurable(x, y)) director().handleTouchEnded(pointerId, x, y);
    });
}

void touchCancel(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y) {
    guarded("touchCancel", [&] {
        if (launchedApplication() != nullptr && measurable(x, y)) director().handleTouchCancelled(pointerId, x, y);
    });
}

void keyUp(JNIEnv*, jclass, jint androidKeyCode) {
    guarded("keyUp", [&] {
        const int key = engineKeyCode(androidKeyCode);
        if (key != 0 && launchedApplication() != nullptr) director().handleKeyReleased(key);
    });
}

// Nothing is heard from an app in the background: the host's audio holds the music and effects
// until it returns, whatever the game itself had paused.
void pause(JNIEnv*, jclass) {
    guarded("pause", [&] {
        if (GameApplication* const application = launchedApplication()) {
            application->enterBackground();
            AndroidHost::get()->audio().setHostPaused(true);
        }
    });
}

void resume(JNIEnv*, jclass) {
    guarded("resume", [&] {
        if (GameApplication* const application = launchedApplication()) {
            AndroidHost::get()->audio().setHostPaused(false);
            application->enterForeground();
        }
    });
}

}  // namespace android_host
