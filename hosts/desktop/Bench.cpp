#include "Bench.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "GameServices.h"
#include "Window.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/sdl/SdlRenderer.h"
#include "forge/GameScene.h"

namespace desktop {

namespace {

constexpr int kSlots = 30;
constexpr int kWorkingHammer = 10000;
// A hammer's strokes, puffs and rising gold are over by frame 350; the board then starts anew.
constexpr std::int64_t kFramesPerRound = 360;
constexpr std::int64_t kSwingingFrames = 265;  // the tenth half-stroke ends on frame 265

double threadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// kB of VmRSS / VmHWM from /proc/self/status.
long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

// A forge past its tutorial, with every slot holding a working hammer and gold to spare.
void fillBoard() {
    engine::UserDefault* const store = engine::UserDefault::getInstance();
    store->setIntegerForKey("markethpfull", 20);
    store->setIntegerForKey("savemyhp", 99);
    store->setIntegerForKey("markethpspeed", 2);
    store->setIntegerForKey("markethammer", 22);
    store->setIntegerForKey("marketmoneyup", 200);
    store->setIntegerForKey("savemygold", 12345678);
    store->setIntegerForKey("tutorialcnt", 100);
    store->setIntegerForKey("storyonoff", 1);
    store->setIntegerForKey("effectsoundonoff", 1);
    for (int level = 0; level < 33; ++level) store->setIntegerForKey("newweapondata[" + std::to_string(level) + "]", 2);
    for (int slot = 0; slot < kSlots; ++slot) store->setIntegerForKey("weapondata[" + std::to_string(slot) + "]", kWorkingHammer);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int bench(const DesktopOptions& options, const std::string& assetRoot) {
    engine::UserDefault::openInMemory();
    fillBoard();
    int status = 0;
    {
        std::unique_ptr<Window> window = Window::open("ironvale", options.windowWidth, options.windowHeight);
        std::unique_ptr<engine::SdlRenderer> offscreen;
        std::unique_ptr<engine::SdlRenderer> onWindow;
        engine::SdlRenderer* renderer = nullptr;
        std::string where;
        if (window) {
            onWindow = std::make_unique<engine::SdlRenderer>(window->sdlRenderer(), assetRoot);
            renderer = onWindow.get();
            where = "window, renderer " + window->rendererName();
        } else {
            offscreen = engine::SdlRenderer::createOffscreen(options.windowWidth, options.windowHeight, assetRoot);
            if (!offscreen) return 1;
            renderer = offscreen.get();
            where = "off-screen, software renderer";
        }
        DesktopOptions forge = options;
        forge.start = DesktopOptions::StartScene::Forge;
        GameServices services(forge, renderer, {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)},
                              assetRoot, true);
        if (!services.launch()) {
            std::cerr << "ironvale: the game did not start\n";
            return 1;
        }
        engine::Director* const director = engine::Director::getInstance();
        // One round unmeasured first: it loads every picture and sound that a busy forge shows, so
        // the figures are those of a game in progress, not of its first loads.
        for (std::int64_t frame = 0; frame < kFramesPerRound && !director->isEnded(); ++frame) {
            director->mainLoop();
            services.platform().setFramesRun(static_cast<std::uint64_t>(frame + 1));
            SDL_PumpEvents();
        }
        fillBoard();
        director->replaceScene(GameScene::createScene());
        const std::size_t pictures = renderer->picturesLoaded();
        std::vector<double> cpu, present;
        cpu.reserve(static_cast<std::size_t>(options.benchFrames));
        for (std::int64_t frame = 0; frame < options.benchFrames && !director->isEnded(); ++frame) {
            if (frame > 0 && frame % kFramesPerRound == 0) {
                // A fresh forge over a board of working hammers again (not measured).
                fillBoard();
                director->replaceScene(GameScene::createScene());
            }
            const double start = threadCpuMillis();
            director->mainLoop();
            const double drawn = threadCpuMillis();
            if (window) SDL_RenderPresent(window->sdlRenderer());
            const double presented = threadCpuMillis();
            cpu.push_back(presented - start);
            present.push_back(presented - drawn);
            services.platform().setFramesRun(static_cast<std::uint64_t>(kFramesPerRound + frame + 1));
            SDL_PumpEvents();
        }
        std::printf("bench: %zu frames of a busy forge at %dx%d (%s), %zu pictures loaded in a first round\n", cpu.size(),
                    options.windowWidth, options.windowHeight, where.c_str(), pictures);
        std::printf("bench: CPU time per frame (game and drawing): median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                    percentile(cpu, 0.5), percentile(cpu, 0.99), cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end()));
        // The two halves of a round: 30 hammers swinging, then 30 weapons with their puffs and gold.
        std::vector<double> swinging, finished;
        for (std::size_t i = 0; i < cpu.size(); ++i) (i % kFramesPerRound < kSwingingFrames ? swinging : finished).push_back(cpu[i]);
        std::printf("bench: while the hammers swing: median %.3f ms, p99 %.3f ms; with the weapons out: median %.3f ms, p99 %.3f ms\n",
                    percentile(swinging, 0.5), percentile(swinging, 0.99), percentile(finished, 0.5), percentile(finished, 0.99));
        std::printf("bench: of which showing the frame in the window: median %.3f ms, p99 %.3f ms\n", percentile(present, 0.5),
                    percentile(present, 0.99));
        std::printf("bench: resident memory %ld MB, peak %ld MB\n", statusKilobytes("VmRSS:") / 1024,
                    statusKilobytes("VmHWM:") / 1024);
        if (cpu.empty()) status = 1;
    }
    engine::UserDefault::close();
    SDL_Quit();
    return status;
}

}  // namespace desktop
