#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

// Encodes mono 16-bit samples as an MP3 file (LAME, constant bit rate); false with a message
// on standard error when it cannot.
bool writeMp3(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate);

}  // namespace sound
