#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Short effects and the looping music, synthesized: mono, 44.1 kHz, 16-bit.
namespace sound {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

// The effect named by its file's stem ("coin" for "sound/coin.mp3"), `seconds` long. An
// unknown name gets a plain beep, so every file of the list sounds.
Samples effect(const std::string& name, double seconds);

// The forge's background track, `seconds` long, ending where it began so that it loops.
Samples music(double seconds);

// Scaled to the given peak and converted to 16-bit.
std::vector<std::int16_t> toPcm(const Samples& samples, float peak = 0.8f);

}  // namespace sound
