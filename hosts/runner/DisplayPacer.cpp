#include "runner/DisplayPacer.h"

#include <algorithm>

namespace runner {

DisplayPacer::DisplayPacer(double framesPerSecond)
    : intervalMillis_(1000.0 / std::max(1.0, framesPerSecond)),
      earlyMillis_(intervalMillis_ / 4) {}

bool DisplayPacer::frameDue(double nowMillis) {
    if (!started_ || onTheCount(nowMillis)) {
        count(nowMillis);
        return true;
    }
    return false;
}

void DisplayPacer::frameRan(double nowMillis) {
    count(nowMillis);
}

bool DisplayPacer::onTheCount(double nowMillis) const {
    return nowMillis >= nextMillis_ - earlyMillis_;
}

void DisplayPacer::count(double nowMillis) {
    const double lateMillis = nowMillis - nextMillis_;
    if (started_ && onTheCount(nowMillis) && lateMillis <= intervalMillis_) {
        nextMillis_ += intervalMillis_;
    } else if (started_ && lateMillis > intervalMillis_ && lateMillis <= 2 * intervalMillis_) {
        // A refresh missed, or one that came slowly on a busy machine: the next refresh runs the
        // next frame however soon it comes, as a display at the game's rate would have run it, and
        // the one after that is on the count again.
        nextMillis_ = nowMillis;
    } else {
        // The first frame, one after a pause or one a timer ran early: the count starts again from
        // now rather than running the frames it missed.
        nextMillis_ = nowMillis + intervalMillis_;
    }
    started_ = true;
}

}  // namespace runner
