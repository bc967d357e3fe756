#pragma once

#include <string>

#include "DesktopOptions.h"

namespace desktop {

// N frames of a busy forge (30 working hammers, their puffs and rising gold, the gold display
// changing), drawn off-screen by the OpenGL ES 2 renderer after one unmeasured round. Prints the
// median and 99th percentile CPU time per frame of the game and its drawing (the main thread's and
// the whole process's), the draw calls per frame and the resident memory.
int bench(const DesktopOptions& options, const std::string& assetRoot);

}  // namespace desktop
