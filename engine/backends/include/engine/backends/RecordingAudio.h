#pragma once

#include <mutex>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/backends/CallRecorder.h"

namespace engine {

// The headless audio engine: plays nothing, records every call (ops named as the engine's
// calls: preloadMusic, playMusic, stopMusic, pauseMusic, resumeMusic, preloadEffect, playEffect,
// pauseAllEffects, resumeAllEffects) and keeps the music's state for tests.
class RecordingAudio : public AudioEngine {
public:
    explicit RecordingAudio(CallRecorder* recorder) : recorder_(recorder) {}

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    enum class MusicState { Stopped, Playing, Paused };
    MusicState musicState() const;
    std::string musicFile() const;

private:
    void record(const char* op, const std::string& file, bool hasLoop = false, bool loop = false);

    CallRecorder* recorder_;
    mutable std::mutex mutex_;
    MusicState state_ = MusicState::Stopped;
    std::string music_;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
