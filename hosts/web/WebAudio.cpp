/*
 * Forwards each audio call to the page's script and keeps no playback state except a running
 * effect number.
 */
#include "WebAudio.h"

#include "Bridge.h"

namespace web {

void WebAudio::preloadBackgroundMusic(const std::string& file) { ironvale_audio_preload_music(file.c_str()); }

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    ironvale_audio_play_music(file.c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic() { ironvale_audio_stop_music(); }
void WebAudio::pauseBackgroundMusic() { ironvale_audio_pause_music(); }
void WebAudio::resumeBackgroundMusic() { ironvale_audio_resume_music(); }
void WebAudio::preloadEffect(const std::string& file) { ironvale_audio_preload_effect(file.c_str()); }

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    ironvale_audio_play_effect(file.c_str(), loop ? 1 : 0, pitch, pan, gain);
    // Ids start at 1 and rise by one per call; the page is not given them, so pausing and resuming
    // here act on all effects together.
    return ++lastEffect_;
}

void WebAudio::pauseAllEffects() { ironvale_audio_pause_effects(); }
void WebAudio::resumeAllEffects() { ironvale_audio_resume_effects(); }

}  // namespace web
