#include "FramePace.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace web {

namespace {

constexpr double kFrameMillis = 1000.0 / 60.0;

}  // namespace

void FramePace::frameBegins() {
    frameBegan_ = emscripten_get_now();
    // A frame more than a frame late starts the count again rather than running the next ones
    // back to back; one at the display's frames is due when it runs.
    if (mode_ != Mode::timer || frameBegan_ - due_ > kFrameMillis) due_ = frameBegan_;
}

void FramePace::frameEnded(bool showedSomething) {
    if (mode_ == Mode::hidden) return;
    if (showedSomething) {
        if (mode_ == Mode::timer) {
            // Called from the loop itself, which asks for its next turn as this returns.
            mode_ = Mode::display;
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        }
        return;
    }
    mode_ = Mode::timer;
    due_ += kFrameMillis;
    // The loop counts the timer's wait from the frame's start; each frame is aimed at its own
    // sixtieth of a second, so that a timer that fires late is made up by the next wait.
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(std::lround(due_ - frameBegan_)));
}

void FramePace::wake() {
    if (mode_ == Mode::timer) atDisplayFrames();
}

void FramePace::setHidden(bool hidden) {
    if (!started_) return;
    if (hidden && mode_ != Mode::hidden) {
        mode_ = Mode::hidden;
        emscripten_pause_main_loop();
    } else if (!hidden && mode_ == Mode::hidden) {
        atDisplayFrames();
    }
}

// The timer set for the next frame is dropped: the loop starts again at the display's next frame.
void FramePace::atDisplayFrames() {
    mode_ = Mode::display;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
}

}  // namespace web
