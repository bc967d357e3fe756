#pragma once

namespace web {

// When the page's frames run. The game counts its time in frames, so they run sixty a second
// whatever the screen does: at the display's frames (requestAnimationFrame) while they draw
// something new, and from a timer kept on the same sixtieth of a second once one draws nothing,
// so that a page nobody touches does not have the browser produce sixty frames a second for a
// picture that stays as it is. Whatever may change the picture (a touch, a key, the overlay's
// answer, pictures that arrived, the window resized, the page shown again) brings the display's
// frames back at once. A hidden page runs no frames, as the display's frames stop for it.
class FramePace {
public:
    // The main loop is set (at the display's frames).
    void started() { started_ = true; }
    void frameBegins();
    // showedSomething: the frame drew onto the canvas or told the player something.
    void frameEnded(bool showedSomething);
    void wake();
    void setHidden(bool hidden);

private:
    enum class Mode { display, timer, hidden };

    void atDisplayFrames();

    bool started_ = false;
    Mode mode_ = Mode::display;
    double frameBegan_ = 0;  // milliseconds, on the page's clock
    double due_ = 0;         // when the frame running is due, and once it ended the next
};

}  // namespace web
