#pragma once

#include <string>

#include "DesktopOptions.h"

namespace desktop {

// The game in a window until the player closes it (or the game ends itself): mouse as finger,
// Escape / Backspace / the back key as the game's back key (engine::kKeyBack), minimising or
// losing focus as the app going to the background. The store is committed and closed on the way out. Returns the exit status.
// F11 toggles the whole screen and M the sound; the picture keeps its proportions in any window.
struct Fonts {
    std::string latin;  // for English
    std::string cjk;    // for Korean and Japanese; empty when the machine has none
};
int play(const DesktopOptions& options, const std::string& assetRoot, const Fonts& fonts);

}  // namespace desktop
