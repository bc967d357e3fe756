#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runner/DisplayPacer.h"

namespace {

using runner::DisplayPacer;

// A display's refreshes as the loop sees them: each comes after its vsync by up to jitterMillis,
// on a fixed pseudo-random pattern, the first one firstLateMillis late.
struct Display {
    const char* name;
    double hz;
    double jitterMillis;
    double firstLateMillis;
};

struct Counted {
    int refreshes = 0;
    int frames = 0;
    double shortestGapMillis = 1e9;  // between two game frames
};

constexpr double kSeconds = 10;

Counted play(const Display& display) {
    DisplayPacer pacer(60);
    Counted counted;
    std::uint32_t pattern = 12345;
    double lastFrame = -1e9;
    const double interval = 1000.0 / display.hz;
    for (double vsync = 1000; vsync < 1000 + kSeconds * 1000; vsync += interval) {
        pattern = pattern * 1664525u + 1013904223u;
        const double late = counted.refreshes == 0 ? display.firstLateMillis
                                                   : display.jitterMillis * (pattern >> 8) / double(1u << 24);
        const double now = vsync + late;
        ++counted.refreshes;
        if (!pacer.frameDue(now)) continue;
        ++counted.frames;
        if (now - lastFrame < counted.shortestGapMillis) counted.shortestGapMillis = now - lastFrame;
        lastFrame = now;
    }
    return counted;
}

// Displays faster than the game run sixty game frames a second, whatever their rate and jitter,
// and never two game frames much closer together than a sixtieth of a second.
TEST(DisplayPacer, aFasterDisplayRunsSixtyFramesASecond) {
    for (const Display& display : {Display{"75 Hz", 75, 0.5, 0}, Display{"90 Hz", 90, 0.5, 0},
                                   Display{"120 Hz", 120, 0.5, 0}, Display{"120 Hz jittering", 120, 3, 0},
                                   Display{"144 Hz", 144, 0.5, 0}, Display{"144 Hz jittering", 144, 3, 5},
                                   Display{"240 Hz", 240, 0.5, 0}}) {
        const Counted counted = play(display);
        const double perSecond = counted.frames / kSeconds;
        EXPECT_GE(perSecond, 59.5) << display.name;
        EXPECT_LE(perSecond, 60.5) << display.name;
        EXPECT_GE(counted.shortestGapMillis, 1000.0 / 60 / 2) << display.name;
    }
}

// A display at the game's rate runs a game frame at every refresh, one a little early on the
// count included; a first refresh that came late costs one frame, and no more.
TEST(DisplayPacer, aDisplayAtTheGamesRateRunsAFrameAtEveryRefresh) {
    const struct {
        Display display;
        int dropped;
    } cases[] = {{{"60 Hz", 60, 0.5, 0}, 0},
                 {{"60 Hz jittering", 60, 4, 3}, 0},
                 {{"60 Hz, the first refresh late", 60, 0.5, 7}, 1},
                 {{"59.94 Hz", 59.94, 1, 0}, 0},
                 {{"50 Hz", 50, 1, 0}, 0}};
    for (const auto& [display, dropped] : cases) {
        const Counted counted = play(display);
        EXPECT_EQ(counted.refreshes - counted.frames, dropped) << display.name;
    }
}

// A display whose refreshes stopped (a hidden page) or came late runs one frame at the next
// refresh, and none of the frames it missed.
TEST(DisplayPacer, aLateRefreshRunsOneFrameAndCatchesNothingUp) {
    DisplayPacer pacer(60);
    EXPECT_TRUE(pacer.frameDue(0));
    EXPECT_TRUE(pacer.frameDue(1000));
    EXPECT_FALSE(pacer.frameDue(1000 + 1000.0 / 120));
    EXPECT_TRUE(pacer.frameDue(1000 + 1000.0 / 60));
    // Late by most of a frame: the count keeps its phase, and the next due frame waits for it.
    EXPECT_TRUE(pacer.frameDue(1000 + 2 * 1000.0 / 60 + 10));
    EXPECT_FALSE(pacer.frameDue(1000 + 2 * 1000.0 / 60 + 11));
    // Late by more than a frame (a refresh missed): the next refresh runs the frame a display at
    // the game's rate would have run, however soon, and the count goes on from the late one.
    const double late = 1000 + 4 * 1000.0 / 60 + 5;
    EXPECT_TRUE(pacer.frameDue(late));
    EXPECT_TRUE(pacer.frameDue(late + 2));
    EXPECT_FALSE(pacer.frameDue(late + 1000.0 / 120));
    EXPECT_TRUE(pacer.frameDue(late + 1000.0 / 60));
}

// A frame paced by other means (a timer) counts: the display's next refresh waits for its turn.
TEST(DisplayPacer, aFrameRunByATimerCounts) {
    DisplayPacer pacer(60);
    pacer.frameRan(0);
    EXPECT_FALSE(pacer.frameDue(5));
    EXPECT_TRUE(pacer.frameDue(1000.0 / 60 - 1));
}

}  // namespace
