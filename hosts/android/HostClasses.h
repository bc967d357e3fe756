#pragma once

// The Java classes the library talks to, as JNI paths. All follow from the one build setting
// IRONVALE_HOST_CLASS: the host activity itself, and in the same package the renderer glue, the
// assets reader and the audio class.
namespace android_host {

inline constexpr const char* kHostActivityClass = IRONVALE_HOST_CLASS;
inline constexpr const char* kRendererClass = IRONVALE_RENDERER_CLASS;
inline constexpr const char* kAssetsClass = IRONVALE_ASSETS_CLASS;
inline constexpr const char* kAudioClass = IRONVALE_AUDIO_CLASS;

}  // namespace android_host
