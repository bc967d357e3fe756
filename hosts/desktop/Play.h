#pragma once

#include <string>

#include "DesktopOptions.h"

namespace desktop {

// The game in a window until the player closes it (or the game ends itself): mouse as finger,
// Escape / Backspace / the back key as key code 6, minimising or losing focus as the app going
// to the background. The store is committed and closed on the way out. Returns the exit status.
int play(const DesktopOptions& options, const std::string& assetRoot, const std::string& fontPath);

}  // namespace desktop
