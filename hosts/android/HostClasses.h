#pragma once

// The Java classes the library talks to, as JNI paths. Both follow from the one build setting
// IRONVALE_HOST_CLASS: the host activity itself, and the renderer glue in the same package.
namespace android_host {

inline constexpr const char* kHostActivityClass = IRONVALE_HOST_CLASS;
inline constexpr const char* kRendererClass = IRONVALE_RENDERER_CLASS;

}  // namespace android_host
