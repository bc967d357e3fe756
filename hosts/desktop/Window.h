#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace desktop {

// The game's window and its OpenGL ES 2 context (made by SDL2 through EGL), current on the thread
// that opened it. The renderer draws into it; swap() shows the frame.
class Window {
public:
    // nullptr, with a message on standard error, when there is no display or no ES 2 context.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    std::string rendererName() const;
    // The drawable's size in pixels.
    void size(int* width, int* height) const;
    void swap();
    // F11: the whole screen, or back to the window as it was.
    void toggleFullscreen();

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

// Where the build put the pictures and sounds: assets/ beside the program.
std::string assetRootBesideProgram();

}  // namespace desktop
