// The libraries the desktop opens while it runs, and its sound through the real path: SDL2_mixer
// opened on the first sound, SDL's audio thread mixing an effect into SDL's disk driver, which
// writes what a sound card would play.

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
#include "engine/sdl/RuntimeLibrary.h"
#include "UiFont.h"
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
        if (openFirst) {
            audio.open();
        } else {
            audio.preloadEffect("sound/coin.mp3");  // a sound wanted opens the device by itself
        }
        EXPECT_FALSE(audio.isSilent());
        audio.playEffect("sound/coin.mp3", false, 1.0f, 0.0f, 1.0f);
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

// A library opened while the program runs is usable only with every function it was asked for:
// a missing library or function leaves it unusable, and says which.
TEST(RuntimeLibrary, IsUsableOnlyWithEveryFunctionBound) {
    engine::RuntimeLibrary maths("libm.so.6");
    double (*cosine)(double) = nullptr;
    maths.bind(cosine, "cos");
    ASSERT_TRUE(maths.isOpen()) << maths.trouble();
    EXPECT_EQ(cosine(0.0), 1.0);
    void (*absent)() = nullptr;
    maths.bind(absent, "ironvale_no_such_function");
    EXPECT_FALSE(maths.isOpen());
    EXPECT_NE(maths.trouble().find("ironvale_no_such_function"), std::string::npos) << maths.trouble();
    maths.bind(cosine, "cos");  // a later function found does not make it usable again
    EXPECT_FALSE(maths.isOpen());

    engine::RuntimeLibrary missing("libironvale-no-such-library.so.0");
    void (*anything)() = nullptr;
    missing.bind(anything, "anything");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(anything, nullptr);
    EXPECT_NE(missing.trouble().find("libironvale-no-such-library.so.0"), std::string::npos) << missing.trouble();
}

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

// Without a device the game runs silent and says so once, however many sounds it asks for.
TEST(SdlAudio, WithoutADeviceStaysSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "ironvale-no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        engine::SdlAudio audio(IRONVALE_ASSET_DIR);
        for (int i = 0; i < 3; ++i) {
            audio.preloadEffect("sound/coin.mp3");
            audio.playEffect("sound/coin.mp3", false, 1.0f, 0.0f, 1.0f);
        }
        audio.open();
        EXPECT_TRUE(audio.isSilent());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "the game runs silent";
    const std::size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;
    SDL_Quit();
}

// The notices' font opens with its first line, not before, and draws it; a font that cannot be had
// draws nothing.
TEST(UiFont, OpensWithItsFirstLineAndDrawsIt) {
    desktop::UiFont font(IRONVALE_TEST_FONT, 17);
    EXPECT_FALSE(font.isOpen());
    SDL_Surface* const line = font.render("Ab", 255, 255, 255);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(font.isOpen());
    EXPECT_GT(line->w, 0);
    SDL_Surface* const wrapped = font.renderWrapped("one two three four five", 60);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GT(wrapped->h, 2 * line->h) << "the text is not wrapped at the width given";
    SDL_FreeSurface(wrapped);
    SDL_FreeSurface(line);

    desktop::UiFont missing("/nonexistent/ironvale-font.ttf", 17);
    EXPECT_EQ(missing.render("Ab", 255, 255, 255), nullptr);
    EXPECT_FALSE(missing.isOpen());
}
