#include "Screenshot.h"

#include <iostream>

#include "FirstPictures.h"
#include "engine/AssetSource.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/sdl/SdlLibrary.h"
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
        script = runner::readScript(options.scriptPath, std::cin);
    } catch (const runner::ScriptError& error) {
        std::cerr << error.what() << '\n';
        return runner::kExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "ironvale: " << error.what() << '\n';
        return runner::kExitFailure;
    }
    int status = runner::kExitDone;
    {
        // Drawn by the renderer the window uses, off-screen: no display is needed. The game is
        // launched before the context exists (it draws nothing until its first frame), so that its
        // first pictures are decoded while the driver starts; the context outlives the renderer.
        std::unique_ptr<engine::EglOffscreen> offscreen;
        const engine::FileAssetSource assets(assetRoot);
        const auto renderer = std::make_unique<engine::GlesRenderer>(assets);
        renderer->setOutputSize(options.windowWidth, options.windowHeight);
        // The off-screen framebuffer keeps its pixels: each frame draws only what changed.
        renderer->setKeptPixels(engine::GlesRenderer::KeptPixels::bound);
        try {
            runner::Session::Config config;
            config.assetRoot = assetRoot;
            config.renderer = renderer.get();
            runner::Session session(runnerOptions(options), std::cout, config);
            offscreen = offscreenForFirstFrame(options.windowWidth, options.windowHeight, assets, *renderer);
            if (!offscreen) return runner::kExitFailure;
            session.run(script);
        } catch (const std::exception& error) {
            std::cerr << "ironvale: " << error.what() << '\n';
            return runner::kExitFailure;
        }
        if (renderer->framesDrawn() == 0) {
            std::cerr << "ironvale: the script ran no frame, so there is nothing to write\n";
            status = runner::kExitFailure;
        } else if (!offscreen->readPixels().savePng(options.screenshotPath)) {
            status = runner::kExitFailure;
        }
    }
    engine::SdlLibrary::quitIfOpened();
    return status;
}

}  // namespace desktop
