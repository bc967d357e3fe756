#pragma once

namespace runner {

// Keeps the game at its own frame rate on a display that refreshes faster. Every animation and
// timer of the game counts frames, so a 120 Hz display running a frame at each refresh would run
// the game twice as fast. Asked at each refresh, this says whether a game frame is due: a refresh
// a quarter of a frame early still counts, as refreshes jitter, and the count keeps its own
// phase, so that a 144 Hz display runs sixty frames a second and not one every other refresh.
// One frame at most a refresh: a late refresh never runs frames back to back to catch up.
class DisplayPacer {
public:
    explicit DisplayPacer(double framesPerSecond);

    // Whether a game frame is due at this refresh (milliseconds on any steady clock).
    bool frameDue(double nowMillis);
    // A game frame ran at this moment, paced by other means (a timer): the count goes on from it.
    void frameRan(double nowMillis);

private:
    bool onTheCount(double nowMillis) const;
    void count(double nowMillis);

    const double intervalMillis_;
    const double earlyMillis_;  // a refresh this much early on the count is due all the same
    bool started_ = false;
    double nextMillis_ = 0;  // when the next frame is due
};

}  // namespace runner
