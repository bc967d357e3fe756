#pragma once

#include <string>

namespace engine {

// The process's one audio engine: background music and effects. Every call is safe from any
// thread (the host's callback thread pauses and resumes the music). A missing file is silent.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    static AudioEngine* getInstance();            // a silent engine until a host installs one
    static void setInstance(AudioEngine* engine);  // not owned; nullptr restores the silent one

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

}  // namespace engine
