#include "Screenshot.h"

#include <SDL.h>

#include <iostream>

#include "engine/sdl/SdlRenderer.h"
#include "runner/RunMain.h"
#include "runner/Script.h"
#include "runner/Session.h"

namespace desktop {

namespace {

runner::Options runnerOptions(const DesktopOptions& options) {
    runner::Options run;
    static_cast<runner::GameOptions&>(run) = options;  // an empty store path: in memory, as the runner's
    run.scriptPath = options.scriptPath;
    return run;
}

}  // namespace

int screenshot(const DesktopOptions& options, const std::string& assetRoot) {
    runner::Script script;
    try {
        script = runner::parseScript(runner::readScriptText(options.scriptPath, std::cin));
    } catch (const runner::ScriptError& error) {
        std::cerr << error.what() << '\n';
        return runner::kExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "ironvale: " << error.what() << '\n';
        return runner::kExitFailure;
    }
    int status = runner::kExitDone;
    {
        const std::unique_ptr<engine::SdlRenderer> renderer =
            engine::SdlRenderer::createOffscreen(options.windowWidth, options.windowHeight, assetRoot);
        if (!renderer) return runner::kExitFailure;
        try {
            runner::Session::Config config;
            config.assetRoot = assetRoot;
            config.renderer = renderer.get();
            runner::Session session(runnerOptions(options), std::cout, config);
            session.run(script);
        } catch (const std::exception& error) {
            std::cerr << "ironvale: " << error.what() << '\n';
            return runner::kExitFailure;
        }
        if (renderer->framesDrawn() == 0) {
            std::cerr << "ironvale: the script ran no frame, so there is nothing to write\n";
            status = runner::kExitFailure;
        } else if (!renderer->savePng(options.screenshotPath)) {
            status = runner::kExitFailure;
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace desktop
