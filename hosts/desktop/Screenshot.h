#pragma once

#include <string>

#include "DesktopOptions.h"

namespace desktop {

// Runs a runner script (the runner's own session and parser) with the real renderer drawing
// off-screen, prints the script's dumps on standard output as the runner does, and writes the
// last frame drawn as a PNG. Exit status as the runner's: 0 done, 2 bad script, 1 failure.
int screenshot(const DesktopOptions& options, const std::string& assetRoot);

}  // namespace desktop
