#pragma once

#include <string>

#include "engine/AudioEngine.h"
#include "engine/backends/JniStaticCalls.h"

namespace engine {

// The engine's audio played by the Java host: every call goes to a static method of the host's
// audio class (on a phone over SoundPool and MediaPlayer), from whichever thread makes it. A call
// the Java side cannot take is silent.
class JniAudio final : public AudioEngine {
public:
    JniAudio(const JniClassLoader* classes, std::string audioClass) : calls_(classes, std::move(audioClass), "audio method") {}

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // The host went to the background (true) or came back: nothing is heard meanwhile, and the
    // music the game wants plays again on return.
    void setHostPaused(bool paused);

private:
    void callWithFile(const char* method, const std::string& file);
    void callPlain(const char* method);

    const JniStaticCalls calls_;
};

}  // namespace engine
