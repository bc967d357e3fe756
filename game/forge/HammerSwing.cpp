/*
 * Advances a copy of the swing by one frame, the parity of halfStrokes choosing the direction:
 * even goes down, odd comes back up.
 */
#include "forge/HammerSwing.h"

namespace {

constexpr std::int32_t kSwingDown = 10;
constexpr std::int32_t kSwingUp = 2;
constexpr std::int32_t kSwingDepth = 90;

}  // namespace

SwingFrame swingHammer(HammerSwing now, bool mirrored) {
    SwingFrame next{now, false};
    HammerSwing& s = next.swing;
    if (s.halfStrokes == kHalfStrokes) return next;
    const std::int32_t way = mirrored ? 1 : -1;
    if (s.halfStrokes % 2 == 0) {
        s.angle += way * kSwingDown;
        // Exact equality works because 10 divides 90; the hit frame already turns back, so it
        // returns 88 degrees, not 90.
        if (s.angle == way * kSwingDepth) {
            ++s.halfStrokes;
            next.struck = true;
        }
    }
    // The turn at the bottom starts the way back in the same frame.
    if (s.halfStrokes % 2 == 1 && s.halfStrokes != kHalfStrokes) {
        s.angle -= way * kSwingUp;
        if (s.angle == 0) ++s.halfStrokes;
    }
    return next;
}
