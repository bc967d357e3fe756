/*
 * Turns SDL's window, mouse and keyboard events into touches, back key and background changes for
 * the game. handleEvent() takes the window's own keys first, drops player input during a replay,
 * and passes the rest to a handler for its kind. Touches, key releases and background changes are
 * written to the recorder, if there is one, before the game hears of them. LoopState carries what
 * must last between events, such as whether a finger is down and where the picture lies.
 */
#include "WindowInput.h"

#include "AdOverlay.h"
#include "GameServices.h"
#include "Recorder.h"
#include "Window.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/GLView.h"
#include "engine/sdl/SdlLibrary.h"
#include "runner/FrameStep.h"

namespace desktop {

using engine::sdl;

namespace {

constexpr int kFinger = 0;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

std::uint64_t nowMillis() { return sdl().SDL_GetTicks64(); }

// Where a window pixel is in design units, as the engine converts it.
engine::Vec2 designAt(double px, double py) {
    // Without a view there is nothing to convert with, and the point is the default Vec2.
    const engine::GLView* const view = engine::Director::getInstance()->getOpenGLView();
    return view != nullptr ? view->pixelsToDesign(px, py) : engine::Vec2{};
}

// The recorder gets design units, so the script does not depend on the window's size, while the
// Director gets pixels counted from the picture's corner. Recording comes first so that this line
// precedes anything the game's reaction adds to the script.
void fingerDown(LoopState& state, double px, double py) {
    if (state.recorder) state.recorder->fingerDown(designAt(px, py));
    engine::Director::getInstance()->handleTouchBegan(kFinger, px, py);
}

void fingerMove(LoopState& state, double px, double py) {
    if (state.recorder) state.recorder->fingerMove(designAt(px, py));
    engine::Director::getInstance()->handleTouchMoved(kFinger, px, py);
}

void fingerUp(LoopState& state, double px, double py) {
    if (state.recorder) state.recorder->fingerUp(designAt(px, py));
    engine::Director::getInstance()->handleTouchEnded(kFinger, px, py);
}

void keyReleased(LoopState& state, int code) {
    if (state.recorder) state.recorder->keyReleased(code);
    engine::Director::getInstance()->handleKeyReleased(code);
}

// Losing focus or being minimised counts as input because it would send the game to the
// background, which a replayed script does by itself. Closing, exposing and resizing are not
// listed, so they still work in a replay.
bool isPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP: return true;
        case SDL_WINDOWEVENT:
            return event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        default: return false;
    }
}

void windowEvent(const SDL_WindowEvent& event, const InputTargets& to) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: to.state.running = false; break;
        case SDL_WINDOWEVENT_EXPOSED: to.state.exposed = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            to.window.size(&w, &h);
            // The aspect stays fixed while the area follows the window. Mouse positions are
            // measured from this area, so it must change together with the frame size given to the
            // platform and the view.
            to.state.area = letterbox(w, h, to.state.aspect);
            const engine::Size size{static_cast<float>(to.state.area.width), static_cast<float>(to.state.area.height)};
            to.services.platform().setFrameSize(size);
            if (engine::GLView* const view = engine::Director::getInstance()->getOpenGLView()) view->setFrameSize(size);
            break;
        }
        // One action may bring both events; toBackground() and toForeground() ignore the second.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: toBackground(to.state, to.services.application()); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: toForeground(to.state, to.services.application()); break;
        default: break;
    }
}

void mouseEvent(const SDL_Event& event, const InputTargets& to) {
    LoopState& state = to.state;
    // The pointer over the picture, not over the window: the bars beside it lie outside the game.
    const auto pictureX = [&](int x) { return static_cast<double>(x - state.area.x); };
    // With area.top at 50, a click at y 80 becomes 30, and a drag up to y 20 becomes -30:
    // positions over the bars are passed on, not clamped.
    const auto pictureY = [&](int y) { return static_cast<double>(y - state.area.top); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // An open overlay takes the click in window coordinates, and its answers wait in the
            // frame step until the next frame. fingerDown stays false, so the release that follows
            // does not reach the game as the end of a touch it never saw begin.
            if (to.overlay.isOpen()) {
                int w = 0, h = 0;
                to.window.size(&w, &h);
                to.frame.queueHostEvents(to.overlay.click(event.button.x, event.button.y, w, nowMillis()));
                break;
            }
            state.fingerDown = true;
            fingerDown(state, pictureX(event.button.x), pictureY(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // The button must still be held as well: a move without it is no drag, even if the
            // finger is still marked down.
            if (state.fingerDown && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                fingerMove(state, pictureX(event.motion.x), pictureY(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Only fingerDown is asked here, not the overlay, so a touch begun before an overlay
            // opened still gets its end.
            if (event.button.button != SDL_BUTTON_LEFT || !state.fingerDown) break;
            state.fingerDown = false;
            fingerUp(state, pictureX(event.button.x), pictureY(event.button.y));
            break;
        default: break;
    }
}

void keyEvent(const SDL_KeyboardEvent& event, const InputTargets& to) {
    if (!isBackKey(event.keysym.sym)) return;
    if (event.type == SDL_KEYDOWN) {
        // Holding the key makes SDL repeat the press; the game gets just the first one. Presses
        // are not recorded, only releases are.
        if (event.repeat == 0 && !to.overlay.isOpen()) engine::Director::getInstance()->handleKeyPressed(engine::kKeyBack);
        return;
    }
    // The overlay acts on the release, and the game then does not hear it.
    if (to.overlay.isOpen()) {
        to.frame.queueHostEvents(to.overlay.back(nowMillis()));
        return;
    }
    keyReleased(to.state, engine::kKeyBack);
}

}  // namespace

// The flag lets each change through once, so the game and the recording get background and
// foreground strictly in turn, however many window events ask for them.
void toBackground(LoopState& state, GameApplication& app) {
    if (state.background) return;
    state.background = true;
    if (state.recorder) state.recorder->background();
    app.enterBackground();
}

void toForeground(LoopState& state, GameApplication& app) {
    if (!state.background) return;
    state.background = false;
    if (state.recorder) state.recorder->foreground();
    app.enterForeground();
}

void handleEvent(const SDL_Event& event, const InputTargets& to) {
    // The window's own keys work in a replay too; they are not the game's input.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        // Only a request is noted here. Ignoring repeats keeps a held F11 from asking again and
        // again.
        if (event.key.keysym.sym == SDLK_F11) to.state.fullscreenAsked = true;
        if (event.key.keysym.sym == SDLK_m) to.state.muteAsked = true;
    }
    if (to.state.replaying && isPlayerInput(event)) return;  // a replay plays what was recorded, nothing more
    switch (event.type) {
        case SDL_QUIT: to.state.running = false; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP: mouseEvent(event, to); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: keyEvent(event.key, to); break;
        case SDL_WINDOWEVENT: windowEvent(event.window, to); break;
        default: break;
    }
}

}  // namespace desktop
