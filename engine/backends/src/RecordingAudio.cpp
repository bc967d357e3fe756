/*
 * Turns audio requests into recorder entries instead of sound, while tracking the music state and
 * handing out effect ids under a mutex. Each method releases that mutex before recording, so it is
 * not held while the recorder takes its own lock. Without a recorder, state and ids still advance.
 */
#include "engine/backends/RecordingAudio.h"

namespace engine {

void RecordingAudio::record(const char* op, const std::string& file, bool hasLoop, bool loop) {
    if (!recorder_) return;
    PlatformCall call{PlatformCall::Kind::Audio, op, file};
    call.hasLoop = hasLoop;
    call.loop = loop;
    recorder_->record(std::move(call));
}

void RecordingAudio::preloadBackgroundMusic(const std::string& file) { record("preloadMusic", file); }

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    {
        const std::lock_guard lock(mutex_);
        state_ = MusicState::Playing;
        music_ = file;
    }
    record("playMusic", file, true, loop);
}

void RecordingAudio::stopBackgroundMusic() {
    {
        const std::lock_guard lock(mutex_);
        // music_ is left alone, so musicFile still names the last file played after a stop.
        state_ = MusicState::Stopped;
    }
    record("stopMusic", {});
}

void RecordingAudio::pauseBackgroundMusic() {
    {
        const std::lock_guard lock(mutex_);
        // Only playing music can pause: after a stop the state stays Stopped, so a later resume
        // cannot revive it. The request is recorded either way.
        if (state_ == MusicState::Playing) state_ = MusicState::Paused;
    }
    record("pauseMusic", {});
}

void RecordingAudio::resumeBackgroundMusic() {
    {
        const std::lock_guard lock(mutex_);
        if (state_ == MusicState::Paused) state_ = MusicState::Playing;
    }
    record("resumeMusic", {});
}

void RecordingAudio::preloadEffect(const std::string& file) { record("preloadEffect", file); }

// The loop flag and the three floats are ignored; the entry carries only the file.
unsigned RecordingAudio::playEffect(const std::string& file, bool, float, float, float) {
    unsigned id = 0;
    {
        const std::lock_guard lock(mutex_);
        id = nextEffectId_++;
        // With 32-bit unsigned, the id after 4294967295 is 1.
        if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 is never an effect's id
    }
    record("playEffect", file);
    return id;
}

void RecordingAudio::pauseAllEffects() { record("pauseAllEffects", {}); }

void RecordingAudio::resumeAllEffects() { record("resumeAllEffects", {}); }

RecordingAudio::MusicState RecordingAudio::musicState() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

std::string RecordingAudio::musicFile() const {
    const std::lock_guard lock(mutex_);
    return music_;
}

}  // namespace engine
