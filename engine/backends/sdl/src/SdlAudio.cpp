#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/sdl/MixerLibrary.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine {

namespace {

constexpr int kChannels = 16;

extern "C" void quietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                          const char* /*format*/, ...) {}

// On a machine without a sound card ALSA's library prints a dozen lines of its own while SDL
// looks for a device; the game says once that it runs silent instead. SDL loads the library
// itself, so it is loaded here first (and kept) to hand it a handler that says nothing.
void keepAlsaQuiet() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(&quietAlsa);
}

}  // namespace

SdlAudio::SdlAudio(std::string assetRoot) : root_(std::move(assetRoot)) {}

void SdlAudio::open() {
    const std::lock_guard lock(mutex_);
    ready();
}

bool SdlAudio::isSilent() {
    const std::lock_guard lock(mutex_);
    return silent_;
}

bool SdlAudio::ready() {
    if (!tried_) {
        tried_ = true;
        openDevice();
    }
    return !silent_;
}

void SdlAudio::openDevice() {
    if (SdlLibrary::get() == nullptr) return;  // it has said why
    const MixerLibrary* const mix = MixerLibrary::get();
    if (mix == nullptr) return;
    keepAlsaQuiet();
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("ironvale: no audio (%s): the game runs silent", sdl().SDL_GetError());
        return;
    }
    mix->Mix_Init(MIX_INIT_MP3);
    if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("ironvale: no audio device (%s): the game runs silent", sdl().SDL_GetError());
        mix->Mix_Quit();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix->Mix_AllocateChannels(kChannels);
    mix_ = mix;
    silent_ = false;
    // A mute asked for before the device opened holds from its first sound.
    if (muted_) {
        mix_->Mix_MasterVolume(0);
        mix_->Mix_VolumeMusic(0);
    }
}

SdlAudio::~SdlAudio() {
    if (silent_) return;
    mix_->Mix_HaltMusic();
    mix_->Mix_HaltChannel(-1);
    for (auto& [file, m] : musics_) {
        if (m != nullptr) mix_->Mix_FreeMusic(m);
    }
    for (auto& [file, c] : chunks_) {
        if (c != nullptr) mix_->Mix_FreeChunk(c);
    }
    mix_->Mix_CloseAudio();
    mix_->Mix_Quit();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudio::music(const std::string& file) {
    if (const auto found = musics_.find(file); found != musics_.end()) return found->second;
    Mix_Music* const loaded = mix_->Mix_LoadMUS((root_ + "/" + file).c_str());
    if (loaded == nullptr) log("ironvale: missing sound %s: %s", file.c_str(), sdl().SDL_GetError());
    musics_.emplace(file, loaded);
    return loaded;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (const auto found = chunks_.find(file); found != chunks_.end()) return found->second;
    Mix_Chunk* const loaded = mix_->Mix_LoadWAV((root_ + "/" + file).c_str());
    if (loaded == nullptr) log("ironvale: missing sound %s: %s", file.c_str(), sdl().SDL_GetError());
    chunks_.emplace(file, loaded);
    return loaded;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    const std::lock_guard lock(mutex_);
    if (ready()) music(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::lock_guard lock(mutex_);
    if (!ready()) return;
    if (Mix_Music* const m = music(file)) mix_->Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopBackgroundMusic() {
    const std::lock_guard lock(mutex_);
    if (!silent_) mix_->Mix_HaltMusic();
}

void SdlAudio::pauseBackgroundMusic() {
    const std::lock_guard lock(mutex_);
    if (!silent_) mix_->Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    const std::lock_guard lock(mutex_);
    if (!silent_) mix_->Mix_ResumeMusic();
}

void SdlAudio::preloadEffect(const std::string& file) {
    const std::lock_guard lock(mutex_);
    if (ready()) chunk(file);
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    const std::lock_guard lock(mutex_);
    const unsigned id = nextEffect_++;
    if (nextEffect_ == 0) nextEffect_ = 1;
    if (!ready()) return id;
    Mix_Chunk* const c = chunk(file);
    if (c == nullptr) return id;
    const int channel = mix_->Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel >= 0) {
        mix_->Mix_Volume(channel, static_cast<int>(std::lround(std::fmin(std::fmax(gain, 0.0f), 1.0f) * MIX_MAX_VOLUME)));
        // Centre is full volume on both sides; a pan only lowers the other side.
        const float p = std::fmin(std::fmax(pan, -1.0f), 1.0f);
        mix_->Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1.0f))),
                         static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1.0f))));
    }
    return id;
}

void SdlAudio::setMuted(bool muted) {
    const std::lock_guard lock(mutex_);
    muted_ = muted;
    if (silent_) return;  // an unopened device takes the mute when it opens
    // The effects' own volumes stay as the game set them: the master volume sits over them.
    mix_->Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    mix_->Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudio::pauseAllEffects() {
    const std::lock_guard lock(mutex_);
    if (!silent_) mix_->Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    const std::lock_guard lock(mutex_);
    if (!silent_) mix_->Mix_Resume(-1);
}

}  // namespace engine
