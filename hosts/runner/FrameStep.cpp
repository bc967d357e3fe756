#include "runner/FrameStep.h"

#include "ads/AdsCallback.h"
#include "engine/Director.h"

namespace runner {

FrameStep::Outcome FrameStep::run() {
    engine::Director* const director = engine::Director::getInstance();
    // A host that stops hands over what it heard all the same, and a game that asked to end
    // between frames (its exit button) runs no frame after it.
    hearHostEvents();
    if (director->isEnded()) return Outcome::NotRun;
    if (hooks_.beforeFrame && !hooks_.beforeFrame()) return Outcome::NotRun;
    director->mainLoop();
    ++frames_;
    if (hooks_.ran) hooks_.ran(frames_);
    return director->isEnded() ? Outcome::RanLast : Outcome::Ran;
}

void FrameStep::hearHostEvents() {
    // The game may ask for another advertisement while it hears about this one: its answers wait
    // for the next frame.
    std::vector<int> events;
    events.swap(hostEvents_);
    for (const int code : events) {
        if (hooks_.heard) hooks_.heard(code);
        adsdatavalue(code);
    }
}

}  // namespace runner
