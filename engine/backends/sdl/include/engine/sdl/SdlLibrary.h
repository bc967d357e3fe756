#pragma once

#include <SDL.h>

namespace engine {

// The SDL2 functions the desktop uses (its window, events, overlay painting and audio), from the
// library opened while the program runs (see RuntimeLibrary) instead of linked. SDL2 links the
// sound servers', X11's and Wayland's libraries; the off-screen modes (screenshots, benchmarks)
// need none of them, and the window opens them only as it opens. The soname is SDL2's for every
// 2.x release.
#define IRONVALE_SDL_FUNCTIONS(X)                                                                              \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_Quit) X(SDL_GetError) X(SDL_getenv) X(SDL_SetHint)         \
    X(SDL_GetTicks64) X(SDL_PollEvent) X(SDL_WaitEventTimeout) X(SDL_GetCurrentVideoDriver)                    \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowFlags) X(SDL_SetWindowFullscreen)                  \
    X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_SetSwapInterval)           \
    X(SDL_GL_GetDrawableSize) X(SDL_GL_SwapWindow) X(SDL_CreateRGBSurfaceWithFormat) X(SDL_FreeSurface)        \
    X(SDL_CreateSoftwareRenderer) X(SDL_DestroyRenderer) X(SDL_RenderClear) X(SDL_RenderFlush)                 \
    X(SDL_SetRenderDrawColor) X(SDL_SetRenderDrawBlendMode) X(SDL_RenderFillRect) X(SDL_RenderDrawLine)        \
    X(SDL_CreateTextureFromSurface) X(SDL_DestroyTexture) X(SDL_QueryTexture) X(SDL_RenderCopy)

struct SdlLibrary {
    static constexpr const char* kSoname = "libSDL2-2.0.so.0";

    // The library with every function bound, opened on the first call; nullptr when it cannot be
    // opened or lacks a function (said once on standard error).
    static const SdlLibrary* get();
    // SDL_Quit, when SDL was ever opened; nothing otherwise (and the library is not opened for it).
    static void quitIfOpened();

#define IRONVALE_SDL_POINTER(name) decltype(&::name) name = nullptr;
    IRONVALE_SDL_FUNCTIONS(IRONVALE_SDL_POINTER)
#undef IRONVALE_SDL_POINTER
};

// The opened library, for code that runs only once SdlLibrary::get() has succeeded (a window is
// open, a device is playing): ends the program with a message if it never did.
const SdlLibrary& sdl();

}  // namespace engine
