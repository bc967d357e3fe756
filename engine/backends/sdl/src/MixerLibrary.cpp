/*
 * Fills the table of SDL2_mixer pointers on the first get(): a static local opens the library and
 * binds each listed function by name. Later calls get the same answer, so a library that failed to
 * open is not tried again.
 */
#include "engine/sdl/MixerLibrary.h"

#include "engine/Log.h"
#include "engine/sdl/RuntimeLibrary.h"

namespace engine {

namespace {

struct LoadedMixer {
    RuntimeLibrary library{MixerLibrary::kSoname};
    MixerLibrary functions{};

    LoadedMixer() {
#define IRONVALE_MIXER_BIND(name) library.bind(functions.name, #name);
        IRONVALE_MIXER_FUNCTIONS(IRONVALE_MIXER_BIND)
#undef IRONVALE_MIXER_BIND
        if (!library.isOpen()) {
            log("ironvale: no sound library (%s: %s): the game runs silent", MixerLibrary::kSoname, library.trouble().c_str());
        }
    }
};

}  // namespace

const MixerLibrary* MixerLibrary::get() {
    static const LoadedMixer loaded;
    return loaded.library.isOpen() ? &loaded.functions : nullptr;
}

}  // namespace engine
