#include "engine/AudioEngine.h"

#include <atomic>

namespace engine {

namespace {

// Plays nothing until a host installs its engine.
class SilentAudio final : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
};

SilentAudio silent;
std::atomic<AudioEngine*> installed{nullptr};

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    AudioEngine* engine = installed.load();
    return engine ? engine : &silent;
}

void AudioEngine::setInstance(AudioEngine* engine) { installed.store(engine); }

}  // namespace engine
