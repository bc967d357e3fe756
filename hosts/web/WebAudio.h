#pragma once

#include "engine/AudioEngine.h"

namespace web {

// Music and effects through the page's Web Audio (page/audio.js), which decodes each file once
// from the packed assets and starts only after the player's first touch, as browsers require.
// The page has one thread, so no call needs a lock.
class WebAudio : public engine::AudioEngine {
public:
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
    unsigned lastEffect_ = 0;
};

}  // namespace web
