#pragma once

#include <SDL.h>

#include "Letterbox.h"

class GameApplication;

namespace runner {
class FrameStep;
}

namespace desktop {

class AdOverlay;
class GameServices;
class Recorder;
class Window;

// What the window's events have done to the game so far: which finger is down, whether the app is
// in the background, where the picture is, and what the player asked of the window itself.
struct LoopState {
    bool running = true;
    bool fingerDown = false;
    bool background = false;
    Recorder* recorder = nullptr;  // writes the player's input down, if recording
    bool replaying = false;        // the script plays, not the mouse and keyboard
    double aspect = 1.0;           // the picture's width over its height, as the window opened
    Letterbox area;                // where the picture is drawn in the window
    bool fullscreenAsked = false;  // F11
    bool muteAsked = false;        // M
    bool overShown = false;        // an overlay or notice was drawn over the last frame shown
    bool exposed = false;          // the window showed again what it held: shown anew
};

// Everything a window event may reach.
struct InputTargets {
    LoopState& state;
    GameServices& services;
    AdOverlay& overlay;          // takes the mouse and the back key while it is open
    runner::FrameStep& frame;    // hears the overlay's host events
    const Window& window;
};

// The mouse as the finger, Escape, Backspace and the back key as the game's back key, the window
// minimised or unfocused as the app in the background; in a replay only the window's own keys.
void handleEvent(const SDL_Event& event, const InputTargets& to);

void toBackground(LoopState& state, GameApplication& app);
void toForeground(LoopState& state, GameApplication& app);

}  // namespace desktop
