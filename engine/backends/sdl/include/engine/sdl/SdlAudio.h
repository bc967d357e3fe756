#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// The desktop's audio engine over SDL2_mixer, which it opens while the program runs. The device
// is opened by open(), or by the first call that needs it: the window opens it once its first
// frame is on screen, so that neither the library nor the device's search delays that frame.
// With no audio device (a server, CI, Xvfb) or no SDL2_mixer it stays silent and says so once on
// standard error; a missing or unreadable sound file is silent and reported once. Every call is
// safe from any thread.
class SdlAudio : public AudioEngine {
public:
    explicit SdlAudio(std::string assetRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the library and the device, once; later calls do nothing.
    void open();
    // True until a device is open (and for good when none could be).
    bool isSilent();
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
    // Callers hold mutex_.
    bool ready();  // opens the device if nothing tried yet; false when silent
    void openDevice();
    Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);

    std::string root_;
    const MixerLibrary* mix_ = nullptr;  // set once a device is open
    bool tried_ = false;
    bool silent_ = true;
    bool muted_ = false;
    std::mutex mutex_;
    std::unordered_map<std::string, Mix_Music*> musics_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    unsigned nextEffect_ = 1;
};

}  // namespace engine
