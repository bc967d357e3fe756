/*
 * Encodes 16-bit mono samples with LAME at 96 kbit/s, keeping the input's sample rate, and holds
 * the whole result in memory before writing it to a file.
 */
#include "Mp3.h"

#include <lame/lame.h>

#include <cstdio>
#include <iostream>
#include <memory>

namespace sound {

bool writeMp3(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate) {
    // The deleter runs lame_close on every return; unique_ptr skips it when lame_init gave null.
    const std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), &lame_close);
    if (!lame) return false;
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 96);
    lame_set_quality(lame.get(), 5);
    // Puts the settings above into effect, so it has to come after them and before the first
    // encode call.
    if (lame_init_params(lame.get()) < 0) {
        std::cerr << "assetgen: the MP3 encoder refused its settings\n";
        return false;
    }
    // LAME's bound for the output of one call: 1.25 x samples + 7200 bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
    const int encoded = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                                           static_cast<int>(mp3.size()));
    if (encoded < 0) {
        std::cerr << "assetgen: encoding " << path << " failed (" << encoded << ")\n";
        return false;
    }
    std::vector<unsigned char> tail(7200);
    // Fetches the last frames still held inside the encoder; they are written after the main
    // output, or the sound would lose its end.
    const int flushed = lame_encode_flush(lame.get(), tail.data(), static_cast<int>(tail.size()));
    // Opened only once encoding has succeeded, since "wb" empties a file that is already there.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        std::cerr << "assetgen: cannot write " << path << '\n';
        return false;
    }
    bool ok = std::fwrite(mp3.data(), 1, static_cast<std::size_t>(encoded), file.get()) == static_cast<std::size_t>(encoded);
    if (flushed > 0) ok = ok && std::fwrite(tail.data(), 1, static_cast<std::size_t>(flushed), file.get()) == static_cast<std::size_t>(flushed);
    if (!ok) std::cerr << "assetgen: cannot write " << path << '\n';
    return ok;
}

}  // namespace sound
