// ironvale: the game in a window on a Linux desktop; also its screenshot and benchmark modes.

#include <iostream>
#include <string>
#include <vector>

#include "Bench.h"
#include "DesktopOptions.h"
#include "Play.h"
#include "Screenshot.h"
#include "Window.h"

// Options are parsed before anything else is touched, so a bad command line ends with status 2 and
// --help with 0. Otherwise the chosen mode's result is the exit status.
int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    try {
        options = desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const desktop::UsageError& error) {
        std::cerr << "ironvale: " << error.what() << '\n' << desktop::usageText();
        return 2;
    }
    if (options.help) {
        std::cout << desktop::usageText();
        return 0;
    }
    const std::string assets = desktop::assetRootBesideProgram();
    // The order decides when several modes are asked for: a screenshot wins over a benchmark, and
    // play is what remains.
    if (!options.screenshotPath.empty()) return desktop::screenshot(options, assets);
    if (options.benchFrames > 0) return desktop::bench(options, assets);
    return desktop::play(options, assets, {IRONVALE_UI_FONT, IRONVALE_UI_FONT_CJK});
}
