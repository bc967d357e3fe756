// The desktop's sound through the real path: SDL2_mixer opened while the program runs, SDL's
// audio thread mixing an effect into SDL's disk driver, which writes what a sound card would play.

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "DesktopTestSupport.h"
#include "engine/sdl/MixerLibrary.h"
#include "engine/sdl/SdlAudio.h"

namespace {

bool mixerLoaded() {
    void* const handle = dlopen(engine::MixerLibrary::kSoname, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);  // only the reference RTLD_NOLOAD took
    return handle != nullptr;
}

// The samples the disk driver wrote for `effect` played for a while, muted or not, as signed
// 16-bit values (the mixer's default format).
std::vector<std::int16_t> played(const desktoptest::ScratchDir& scratch, bool mutedFirst, bool openFirst) {
    const std::string out = scratch.file("played.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        engine::SdlAudio audio(IRONVALE_ASSET_DIR);
        if (mutedFirst) audio.setMuted(true);
        if (openFirst) audio.open();
        audio.playEffect("sound/coin.mp3", false, 1.0f, 0.0f, 1.0f);
        EXPECT_FALSE(audio.isSilent());
        // The disk driver writes a buffer every few milliseconds, as a device would take it.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    std::ifstream file(out, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

std::size_t audible(const std::vector<std::int16_t>& samples) {
    std::size_t count = 0;
    for (const std::int16_t s : samples) count += std::abs(static_cast<int>(s)) > 64;
    return count;
}

}  // namespace

TEST(SdlAudio, OpensTheSoundLibraryOnlyWhenASoundIsWantedAndPlaysThroughIt) {
    const desktoptest::ScratchDir scratch;
    ASSERT_FALSE(mixerLoaded()) << "nothing here links SDL2_mixer: it is opened while the program runs";
    // The first sound opens the library and the device by itself, without open().
    const std::vector<std::int16_t> samples = played(scratch, false, false);
    EXPECT_TRUE(mixerLoaded());
    ASSERT_GT(samples.size(), 4096u) << "the disk driver wrote no sound";
    EXPECT_GT(audible(samples), 1000u) << "the effect was not mixed into what the device played";
    SDL_Quit();
}

TEST(SdlAudio, AMuteAskedBeforeTheDeviceOpensHoldsFromItsFirstSound) {
    const desktoptest::ScratchDir scratch;
    const std::vector<std::int16_t> samples = played(scratch, true, true);
    ASSERT_GT(samples.size(), 4096u) << "the disk driver wrote no sound";
    EXPECT_EQ(audible(samples), 0u);
    SDL_Quit();
}
