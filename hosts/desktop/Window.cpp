/*
 * Opens the game's window through SDL, gives it an OpenGL ES 2 context and puts finished frames on
 * the screen. The order is open(), then makeContext() on the thread that draws, then a show()
 * after each frame drawn. Opening and making the context report a failure on standard error and
 * return null or false, so the caller decides how to end.
 */
#include "Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "engine/sdl/SdlLibrary.h"

namespace desktop {

using engine::sdl;

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
    if (engine::SdlLibrary::get() == nullptr) return nullptr;  // it has said why
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "ironvale: no display (" << sdl().SDL_GetError() << ")\n";
        return nullptr;
    }
    // Without a display SDL falls back to drivers whose windows nobody sees: that is no display.
    const std::string driver = sdl().SDL_GetCurrentVideoDriver() != nullptr ? sdl().SDL_GetCurrentVideoDriver() : "";
    // A driver named in SDL_VIDEODRIVER was asked for, so even "offscreen" or "dummy" is accepted
    // then; only SDL's own fallback to one of them counts as failure.
    if ((driver == "offscreen" || driver == "dummy") && sdl().SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        std::cerr << "ironvale: no display (set DISPLAY, or WAYLAND_DISPLAY)\n";
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // OpenGL ES 2, the phone's own API, through EGL rather than GLX.
    sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL picks the window's pixel format when it creates the window, so these attributes have to
    // be set before SDL_CreateWindow.
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* const window = sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        std::cerr << "ironvale: cannot open a window (" << sdl().SDL_GetError() << ")\n";
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window));
}

bool Window::makeContext() {
    context_ = sdl().SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        std::cerr << "ironvale: cannot draw into the window: no OpenGL ES 2 context (" << sdl().SDL_GetError() << ")\n";
        return false;
    }
    sdl().SDL_GL_SetSwapInterval(0);  // the frame loop keeps its own pace
    return true;
}

Window::~Window() {
    // The context goes before the window it draws into; it is null when makeContext() was not
    // called or failed.
    if (context_ != nullptr) sdl().SDL_GL_DeleteContext(context_);
    sdl().SDL_DestroyWindow(window_);
}

std::string Window::rendererName() const {
    // glGetString gives null when no context is current, and a std::string may not be built from
    // null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "unknown";
}

void Window::size(int* width, int* height) const { sdl().SDL_GL_GetDrawableSize(window_, width, height); }

void Window::show(const Letterbox& picture) {
    int width = 0, height = 0;
    size(&width, &height);
    // A buffer just shown holds nothing to count on: the bars are cleared each time, the picture
    // between them left as drawn.
    const int right = picture.x + picture.width, top = picture.bottom + picture.height;
    // Each bar is x, y, width, height, with y counted from the bottom as OpenGL does. A 400x600
    // picture at x 300 in a 1000x600 window has right = 700, so the side bars are both 300 wide
    // and the other two have height 0.
    const int bars[4][4] = {{0, 0, picture.x, height},
                            {right, 0, width - right, height},
                            {picture.x, 0, picture.width, picture.bottom},
                            {picture.x, top, picture.width, height - top}};
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    for (const auto& bar : bars) {
        // OpenGL refuses a negative scissor size and keeps the previous box, so an empty bar is
        // skipped before it gets there.
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        glScissor(bar[0], bar[1], bar[2], bar[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Left on, the scissor would confine later drawing to the last bar.
    glDisable(GL_SCISSOR_TEST);
    sdl().SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
    // The state is asked of SDL each time, so no flag kept here can disagree with the window.
    const bool fullscreen = (sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    sdl().SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The link names the running program wherever it was started from. If it cannot be read, the
// relative path depends on the working directory.
std::string assetRootBesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    return (program.parent_path() / "assets").string();
}

}  // namespace desktop
