#include "Window.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>

namespace desktop {

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "ironvale: no display (" << SDL_GetError() << ")\n";
        return nullptr;
    }
    // Without a display SDL falls back to drivers whose windows nobody sees: that is no display.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        std::cerr << "ironvale: no display (set DISPLAY, or WAYLAND_DISPLAY)\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Smooth scaling: the design area is stretched to the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* const window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                                SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        std::cerr << "ironvale: cannot open a window (" << SDL_GetError() << ")\n";
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::cerr << "ironvale: cannot draw into the window (" << SDL_GetError() << ")\n";
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::string Window::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr ? info.name : "unknown";
}

void Window::size(int* width, int* height) const { SDL_GetRendererOutputSize(renderer_, width, height); }

std::string assetRootBesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    return (program.parent_path() / "assets").string();
}

}  // namespace desktop
