#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace runner {

// What a host does around its frame step; each may be empty.
struct FrameHooks {
    std::function<void(int code)> heard = {};                // a host event, just before the game hears it
    // The host's own business once the events are in; false: the host stops, no frame runs.
    std::function<bool()> beforeFrame = {};
    std::function<void(std::uint64_t framesRun)> ran = {};   // the frame ran (a platform's count, a recording)
};

// One frame of the game, the same in every host: the host activity's answers that came in since
// the last frame reach the game first (between frames, never during the game's own call into the
// host), then the director runs its frame: the input that waited, the screens' ticks, the store's
// commit and the draw. The host presents the drawn picture once run() says a frame ran; the
// game's calls out to the host happen during the frame, through the host bridge.
class FrameStep {
public:
    enum class Outcome {
        Ran,       // a frame ran and the game goes on: present it
        RanLast,   // a frame ran and the game ended during it
        NotRun,    // the game had ended (also by an event just heard), or the host stopped: no frame ran
    };

    FrameStep() = default;
    explicit FrameStep(FrameHooks hooks) : hooks_(std::move(hooks)) {}

    // On the frame loop's thread, as the answers of a stand-in host come in.
    void queueHostEvent(int code) { hostEvents_.push_back(code); }
    void queueHostEvents(const std::vector<int>& codes) { hostEvents_.insert(hostEvents_.end(), codes.begin(), codes.end()); }

    Outcome run();
    std::uint64_t framesRun() const { return frames_; }

private:
    void hearHostEvents();

    const FrameHooks hooks_{};
    std::vector<int> hostEvents_;
    std::uint64_t frames_ = 0;
};

}  // namespace runner
