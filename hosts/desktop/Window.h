#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace desktop {

// The game's window and its SDL renderer: accelerated where the display offers it, else SDL's
// software renderer (Xvfb, a remote display). SDL_RENDER_DRIVER chooses one by name.
class Window {
public:
    // nullptr, with a message on standard error, when there is no display.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    std::string rendererName() const;
    void size(int* width, int* height) const;

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

// Where the build put the pictures and sounds: assets/ beside the program.
std::string assetRootBesideProgram();

}  // namespace desktop
