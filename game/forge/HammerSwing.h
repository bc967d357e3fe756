#pragma once

#include <cstdint>

// A working hammer's swing: down 10 degrees a frame to 90, back up 2 a frame to 0; five strokes
// (ten half-strokes) make a weapon. Unmirrored hammers swing to -90 degrees, mirrored ones to +90.
inline constexpr std::int32_t kHalfStrokes = 10;

struct HammerSwing {
    std::int32_t angle = 0;
    std::int32_t halfStrokes = 0;
};

struct SwingFrame {
    HammerSwing swing;
    bool struck = false;  // the hammer hit the anvil on this frame
};

// One frame of the swing; a hammer that has done its strokes stays as it is.
SwingFrame swingHammer(HammerSwing now, bool mirrored);
