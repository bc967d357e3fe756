#include "Screenshot.h"

#include <SDL.h>

#include <iostream>

#include "engine/sdl/SdlRenderer.h"
#include "sim/RunMain.h"
#include "sim/Script.h"
#include "sim/Session.h"

namespace desktop {

namespace {

sim::Options runnerOptions(const DesktopOptions& options) {
    sim::Options run;
    run.storePath = options.storePath;  // empty: a fresh store in memory, as the runner's
    run.language = options.language.value_or(1);
    run.windowWidth = options.windowWidth;
    run.windowHeight = options.windowHeight;
    run.startTime = options.startTime;
    run.start = options.start == DesktopOptions::StartScene::Forge ? sim::Options::StartScene::Forge
                                                                    : sim::Options::StartScene::App;
    run.ads = options.adsAvailable ? sim::Options::AdsMode::Ready : sim::Options::AdsMode::None;
    run.scriptPath = options.scriptPath;
    return run;
}

}  // namespace

int screenshot(const DesktopOptions& options, const std::string& assetRoot) {
    sim::Script script;
    try {
        script = sim::parseScript(sim::readScriptText(options.scriptPath, std::cin));
    } catch (const sim::ScriptError& error) {
        std::cerr << error.what() << '\n';
        return sim::kExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "ironvale: " << error.what() << '\n';
        return sim::kExitFailure;
    }
    int status = sim::kExitDone;
    {
        const std::unique_ptr<engine::SdlRenderer> renderer =
            engine::SdlRenderer::createOffscreen(options.windowWidth, options.windowHeight, assetRoot);
        if (!renderer) return sim::kExitFailure;
        try {
            sim::Session::Config config;
            config.assetRoot = assetRoot;
            config.renderer = renderer.get();
            sim::Session session(runnerOptions(options), std::cout, config);
            session.run(script);
        } catch (const std::exception& error) {
            std::cerr << "ironvale: " << error.what() << '\n';
            return sim::kExitFailure;
        }
        if (renderer->framesDrawn() == 0) {
            std::cerr << "ironvale: the script ran no frame, so there is nothing to write\n";
            status = sim::kExitFailure;
        } else if (!renderer->savePng(options.screenshotPath)) {
            status = sim::kExitFailure;
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace desktop
