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

// A swapped buffer's old content is undefined. The renderer keeps the frame itself (AndroidHost),
// draws only what changed into it and copies it over the picture on every buffer shown; the bars
// around it are cleared each frame, they alone (clearing the picture too, only to cover it again,
// made an idle frame about a quarter dearer off-screen).
void clearBars() {
    const PictureOnSurface& p = picture;
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    clearBlack(0, 0, p.surfaceWidth, p.bottom);                                                   // below
    clearBlack(0, p.bottom + p.height, p.surfaceWidth, p.surfaceHeight - p.bottom - p.height);  // above
    clearBlack(0, p.bottom, p.x, p.height);                                                      // left
    clearBlack(p.x + p.width, p.bottom, p.surfaceWidth - p.x - p.width, p.height);              // right
    glDisable(GL_SCISSOR_TEST);
}

// GLSurfaceView swaps after every frame, changed or not: the kept frame goes onto each buffer it
// shows. A frame the director did not draw (in the background) leaves the picture black where
// the renderer has no frame kept yet, rather than whatever the buffer held.
void showKeptFrame(engine::GlesRenderer& renderer, std::size_t framesDrawnBefore) {
    const bool drawn = renderer.framesDrawn() != framesDrawnBefore;
    if (drawn && renderer.presentedLastFrame()) return;
    if (!drawn) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    renderer.presentKeptFrame();
}

// The host kit's frame step, on the renderer's thread; the host's answers come through the
// native callback at once, so none waits in it.
runner::FrameStep& frameStep() {
    static runner::FrameStep step({.beforeFrame = [] {
        if (picture.hasBars()) clearBars();
        return true;
    }});
    return step;
}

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

jboolean drawFrame(JNIEnv*, jclass) {
    return guarded("drawFrame", jboolean{JNI_TRUE}, [&]() -> jboolean {
        GameApplication* const application = launchedApplication();
        if (application == nullptr) return JNI_TRUE;  // no surface yet: nothing to run
        // launch() answers what the one launch returned; a game that could not start has ended.
        if (!application->launch()) return JNI_FALSE;
        engine::GlesRenderer& renderer = AndroidHost::get()->renderer();
        const std::size_t drawnBefore = renderer.framesDrawn();
        const runner::FrameStep::Outcome outcome = frameStep().run();
        showKeptFrame(renderer, drawnBefore);
        return outcome == runner::FrameStep::Outcome::Ran ? JNI_TRUE : JNI_FALSE;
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
