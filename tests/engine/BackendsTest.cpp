#include <gtest/gtest.h>

#include <thread>

#include "engine/backends/CallRecorder.h"
#include "engine/backends/RecordingAudio.h"
#include "engine/backends/StandInHost.h"

namespace {

using engine::PlatformCall;
using engine::StandInHost;

// A host of some game's: the engine knows none, so the names are the test's own.
constexpr int kNoneAvailable = 7;
StandInHost::Methods someMethods() {
    return {.all = {"prepare", "show", "reward", "reward2"}, .rewarded = {"reward", "reward2"},
            .noRewardedAdvertisementEvent = kNoneAvailable};
}

TEST(StandInHostTest, OnlyAKnownMethodIsFoundAndRecorded) {
    struct Case {
        const char* method;
        bool found;
    };
    const Case cases[] = {
        {"prepare", true}, {"show", true}, {"reward", true}, {"reward2", true},
        {"reward3", false}, {"PREPARE", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        engine::CallRecorder recorder;
        StandInHost host(&recorder, someMethods());
        std::vector<std::string> onCalls;
        host.setOnCall([&](const std::string& method) { onCalls.push_back(method); });
        EXPECT_EQ(host.callMethod(c.method), c.found);
        const auto calls = recorder.take();
        ASSERT_EQ(calls.size(), c.found ? 1u : 0u);
        EXPECT_EQ(onCalls.size(), calls.size());
        if (c.found) {
            EXPECT_EQ(calls[0].kind, PlatformCall::Kind::Host);
            EXPECT_EQ(calls[0].op, c.method);
        }
    }
}

TEST(StandInHostTest, WithoutAdvertisementsARewardedRequestHearsNoneAvailableBeforeItReturns) {
    engine::CallRecorder recorder;
    StandInHost host(&recorder, someMethods());
    std::vector<std::string> order;
    host.setNativeCallback([&](int code) {
        order.push_back("callback " + std::to_string(code));
        EXPECT_EQ(recorder.peek().size(), 1u);  // the call is already recorded
        return code;
    });
    host.setOnCall([&](const std::string& method) { order.push_back("onCall " + method); });

    host.callMethod("reward");
    host.callMethod("show");  // not a rewarded one
    EXPECT_EQ(order, (std::vector<std::string>{"onCall reward", "onCall show"}));  // Ready: silent

    order.clear();
    recorder.take();
    host.setAdsMode(StandInHost::AdsMode::None);
    host.callMethod("reward2");
    host.callMethod("prepare");
    EXPECT_EQ(order, (std::vector<std::string>{"callback 7", "onCall reward2", "onCall prepare"}));
}

TEST(StandInHostTest, MethodSetsCanBeChanged) {
    engine::CallRecorder recorder;
    StandInHost host(&recorder, someMethods());
    int callbacks = 0;
    host.setNativeCallback([&](int code) { return ++callbacks, code; });
    host.setAdsMode(StandInHost::AdsMode::None);
    host.setMethods({"showOffer"});
    host.setRewardedMethods({"showOffer"});
    EXPECT_FALSE(host.callMethod("reward"));
    EXPECT_TRUE(host.callMethod("showOffer"));
    EXPECT_EQ(callbacks, 1);
}

TEST(RecordingAudioTest, RecordsEveryCallAndFollowsTheMusic) {
    engine::CallRecorder recorder;
    engine::RecordingAudio audio(&recorder);
    using State = engine::RecordingAudio::MusicState;
    audio.preloadBackgroundMusic("sound/bgm.mp3");
    audio.pauseBackgroundMusic();  // nothing playing: stays stopped
    EXPECT_EQ(audio.musicState(), State::Stopped);
    audio.playBackgroundMusic("sound/bgm.mp3", true);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState(), State::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.musicState(), State::Playing);
    EXPECT_EQ(audio.musicFile(), "sound/bgm.mp3");
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // stopped music does not resume
    EXPECT_EQ(audio.musicState(), State::Stopped);
    audio.preloadEffect("sound/hammer.mp3");
    const unsigned first = audio.playEffect("sound/hammer.mp3", false, 1, 0, 1);
    const unsigned second = audio.playEffect("sound/coin.mp3", false, 1, 0, 1);
    // Effect ids are nonzero and differ between two plays.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    audio.pauseAllEffects();
    audio.resumeAllEffects();

    struct Expected {
        const char* op;
        const char* file;
        bool hasLoop;
    };
    // One row for each call above, in order. Calls that change no state are recorded too, such as
    // the pause before any music plays and the resume after the stop. Only playMusic carries a
    // loop flag; playEffect leaves hasLoop false although it was given a loop argument.
    const Expected expected[] = {
        {"preloadMusic", "sound/bgm.mp3", false}, {"pauseMusic", "", false},
        {"playMusic", "sound/bgm.mp3", true},     {"pauseMusic", "", false},
        {"resumeMusic", "", false},               {"stopMusic", "", false},
        {"resumeMusic", "", false},               {"preloadEffect", "sound/hammer.mp3", false},
        {"playEffect", "sound/hammer.mp3", false}, {"playEffect", "sound/coin.mp3", false},
        {"pauseAllEffects", "", false},           {"resumeAllEffects", "", false},
    };
    const auto calls = recorder.take();
    // Must stop the test on a mismatch, because the loop below indexes expected by the position in
    // calls.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, PlatformCall::Kind::Audio);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].text, expected[i].file);
        EXPECT_EQ(calls[i].hasLoop, expected[i].hasLoop);
    }
    // Index 2 is the playMusic call, which was asked to loop.
    EXPECT_TRUE(calls[2].loop);
    EXPECT_TRUE(recorder.take().empty());
}

// The host's callback thread pauses and resumes the music while the main thread plays effects.
TEST(RecordingAudioTest, CallsFromTwoThreadsAreAllRecorded) {
    engine::CallRecorder recorder;
    engine::RecordingAudio audio(&recorder);
    audio.playBackgroundMusic("sound/bgm.mp3", true);
    std::thread host([&] {
        for (int i = 0; i < 500; ++i) {
            audio.pauseBackgroundMusic();
            audio.resumeBackgroundMusic();
        }
    });
    for (int i = 0; i < 500; ++i) audio.playEffect("sound/hammer.mp3", false, 1, 0, 1);
    // Both threads must be done before the totals are read.
    host.join();
    // One play, 500 pause and resume pairs and 500 effects make 1501 calls; a lost update would
    // leave fewer.
    EXPECT_EQ(recorder.peek().size(), 1u + 1000u + 500u);
    // The host thread's last call is a resume and effects do not touch the music state, so the end
    // state does not depend on how the threads interleave.
    EXPECT_EQ(audio.musicState(), engine::RecordingAudio::MusicState::Playing);
}

}  // namespace
