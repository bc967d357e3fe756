#pragma once

#include <cstdint>

namespace web {

// A game running in the page, played or scripted: what the page's loop and events drive. Touches
// and keys go straight to the director, which delivers them to the game's listeners at once.
class Page {
public:
    virtual ~Page() = default;
    // True when the frame showed something new: it drew onto the canvas, or told the player
    // something.
    virtual bool frame() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual std::uint64_t framesRun() const = 0;
    // Runner commands typed into the console after a script (dumps, taps, frames...); false when
    // this page plays no script or the text is no script.
    virtual bool command(const char* /*lines*/) { return false; }

    // The host activity's answers (the advertisement overlay's events), reported to the game
    // before the next frame, never during the game's own call.
    virtual void queueHostEvent(int code) = 0;
};

}  // namespace web
