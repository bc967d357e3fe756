#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// The desktop's audio engine over SDL2_mixer. With no audio device (a server, CI, Xvfb) it stays
// silent and says so once on standard error; a missing or unreadable sound file is silent and
// reported once. Every call is safe from any thread.
class SdlAudio : public AudioEngine {
public:
    explicit SdlAudio(std::string assetRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isSilent() const { return silent_; }
    // The player's mute: every sound at no volume, the game's own calls going on as before.
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    Mix_Music* music(const std::string& file);  // callers hold mutex_
    Mix_Chunk* chunk(const std::string& file);

    std::string root_;
    bool silent_ = true;
    bool muted_ = false;
    std::mutex mutex_;
    std::unordered_map<std::string, Mix_Music*> musics_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    unsigned nextEffect_ = 1;
};

}  // namespace engine
