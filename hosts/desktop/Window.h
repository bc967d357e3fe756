#pragma once

#include <memory>
#include <string>

#include "Letterbox.h"

struct SDL_Window;

namespace desktop {

// The game's window and its OpenGL ES 2 context (made by SDL2 through EGL), current on the thread
// that made it. The renderer draws into it; show() shows the frame.
class Window {
public:
    // The window, without its context yet: the driver takes its time starting, which the caller
    // may spend on something else first. nullptr, with a message on standard error, when there is
    // no display.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    // false, with a message on standard error, when no ES 2 context can be made.
    bool makeContext();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::string rendererName() const;
    // The drawable's size in pixels.
    void size(int* width, int* height) const;
    // Shows the frame drawn in `picture`, the rest of the window black: bars beside a picture that
    // keeps its proportions.
    void show(const Letterbox& picture);
    // F11: the whole screen, or back to the window as it was.
    void toggleFullscreen();

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
    void* context_ = nullptr;
};

// Where the build put the pictures and sounds: assets/ beside the program.
std::string assetRootBesideProgram();

}  // namespace desktop
