#pragma once

#include <string>

#include "DesktopOptions.h"

namespace desktop {

// N frames of a busy forge (30 working hammers, their puffs and rising gold, the gold display
// changing), drawn in a window (off-screen when there is no display), with every picture of the
// set loaded first. Prints the median, 99th percentile and worst CPU time per frame of the game
// and its drawing, and the resident memory.
int bench(const DesktopOptions& options, const std::string& assetRoot);

}  // namespace desktop
