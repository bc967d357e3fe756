#pragma once

#include <SDL_mixer.h>

namespace engine {

// The SDL2_mixer functions the desktop's audio uses, from the library opened while the program
// runs (see RuntimeLibrary): a game that plays no sound never loads it, nor the decoders and
// synthesisers it links. The soname is SDL2_mixer's for every 2.x release.
#define IRONVALE_MIXER_FUNCTIONS(X)                                                                            \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadMUS)          \
    X(Mix_FreeMusic) X(Mix_LoadWAV) X(Mix_FreeChunk) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic)       \
    X(Mix_ResumeMusic) X(Mix_VolumeMusic) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume)     \
    X(Mix_Volume) X(Mix_MasterVolume) X(Mix_SetPanning)

struct MixerLibrary {
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

    // The library with every function bound, opened on the first call; nullptr when it cannot be
    // opened or lacks a function (said once on standard error: the game then runs silent).
    static const MixerLibrary* get();

#define IRONVALE_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    IRONVALE_MIXER_FUNCTIONS(IRONVALE_MIXER_POINTER)
#undef IRONVALE_MIXER_POINTER
};

}  // namespace engine
