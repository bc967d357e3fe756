/*
 * Fills the table of SDL2 pointers once, on the first get(), whose static local keeps the outcome
 * for the whole process. sdl() hands out the same table but aborts without it, and `opened`
 * records a successful load for quitIfOpened().
 */
#include "engine/sdl/SdlLibrary.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/sdl/RuntimeLibrary.h"

namespace engine {

namespace {

std::atomic<bool> opened{false};

struct LoadedSdl {
    RuntimeLibrary library{SdlLibrary::kSoname};
    SdlLibrary functions{};

    LoadedSdl() {
#define IRONVALE_SDL_BIND(name) library.bind(functions.name, #name);
        IRONVALE_SDL_FUNCTIONS(IRONVALE_SDL_BIND)
#undef IRONVALE_SDL_BIND
        if (!library.isOpen()) {
            std::fprintf(stderr, "ironvale: no SDL2 (%s: %s)\n", SdlLibrary::kSoname, library.trouble().c_str());
        }
        opened = library.isOpen();
    }
};

}  // namespace

const SdlLibrary* SdlLibrary::get() {
    static const LoadedSdl loaded;
    return loaded.library.isOpen() ? &loaded.functions : nullptr;
}

void SdlLibrary::quitIfOpened() {
    // The flag is asked first because get() would itself load the library.
    if (opened) get()->SDL_Quit();
}

const SdlLibrary& sdl() {
    const SdlLibrary* const library = SdlLibrary::get();
    if (library == nullptr) {
        std::fprintf(stderr, "ironvale: SDL2 was needed but could not be opened\n");
        std::abort();
    }
    return *library;
}

}  // namespace engine
