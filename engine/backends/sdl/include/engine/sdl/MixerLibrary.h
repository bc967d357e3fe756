#pragma once

#include <SDL_mixer.h>

namespace engine {

// The SDL2_mixer functions the desktop's audio uses, from the library opened while the program
// runs (see RuntimeLibrary): a game that plays no sound never loads it, nor the decoders and
// synthesisers it links. The soname is SDL2_mixer's for every 2.x release.
struct MixerLibrary {
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

    // The library with every function bound, opened on the first call; nullptr when it cannot be
    // opened or lacks a function (said once on standard error: the game then runs silent).
    static const MixerLibrary* get();

    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadMUS) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_LoadWAV) loadChunk;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_MasterVolume) masterVolume;
    decltype(&Mix_SetPanning) setPanning;
};

}  // namespace engine
