/*
 * Hands callers the process's one audio engine through a service slot, falling back to an engine
 * whose calls do nothing, so getInstance() is never null.
 */
#include "engine/AudioEngine.h"

#include "engine/ServiceSlot.h"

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
// Keeps only the address of `silent`, so both need static lifetime.
ServiceSlot<AudioEngine> slot(&silent);

}  // namespace

AudioEngine* AudioEngine::getInstance() { return slot.get(); }

// The slot doesn't own `engine`, which must outlive its stay there; nullptr brings the silent one
// back.
void AudioEngine::setInstance(AudioEngine* engine) { slot.set(engine); }

}  // namespace engine
