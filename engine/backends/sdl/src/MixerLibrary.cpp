#include "engine/sdl/MixerLibrary.h"

#include "engine/Log.h"
#include "engine/sdl/RuntimeLibrary.h"

namespace engine {

namespace {

struct LoadedMixer {
    RuntimeLibrary library{MixerLibrary::kSoname};
    MixerLibrary functions{};

    LoadedMixer() {
        MixerLibrary& f = functions;
        library.bind(f.init, "Mix_Init");
        library.bind(f.quit, "Mix_Quit");
        library.bind(f.openAudio, "Mix_OpenAudio");
        library.bind(f.closeAudio, "Mix_CloseAudio");
        library.bind(f.allocateChannels, "Mix_AllocateChannels");
        library.bind(f.loadMusic, "Mix_LoadMUS");
        library.bind(f.freeMusic, "Mix_FreeMusic");
        library.bind(f.loadChunk, "Mix_LoadWAV");
        library.bind(f.freeChunk, "Mix_FreeChunk");
        library.bind(f.playMusic, "Mix_PlayMusic");
        library.bind(f.haltMusic, "Mix_HaltMusic");
        library.bind(f.pauseMusic, "Mix_PauseMusic");
        library.bind(f.resumeMusic, "Mix_ResumeMusic");
        library.bind(f.volumeMusic, "Mix_VolumeMusic");
        library.bind(f.playChannel, "Mix_PlayChannel");
        library.bind(f.haltChannel, "Mix_HaltChannel");
        library.bind(f.pause, "Mix_Pause");
        library.bind(f.resume, "Mix_Resume");
        library.bind(f.volume, "Mix_Volume");
        library.bind(f.masterVolume, "Mix_MasterVolume");
        library.bind(f.setPanning, "Mix_SetPanning");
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
