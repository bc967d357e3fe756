#include "Bench.h"

#include <GLES2/gl2.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "FirstPictures.h"
#include "GameServices.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/AssetSource.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/sdl/SdlLibrary.h"
#include "forge/GameScene.h"
#include "runner/FrameStep.h"
#include "runner/Script.h"
#include "runner/Session.h"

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

// A forge past its tutorial, with every slot holding a working hammer (or, for a forge nobody
// touches, none: stamina full, the board empty) and gold to spare.
enum class Board { busy, idle };

void fillBoard(Board board) {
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
    if (board == Board::idle) {
        store->setIntegerForKey("savemyhp", 20);
        return;
    }
    for (int slot = 0; slot < kSlots; ++slot) store->setIntegerForKey("weapondata[" + std::to_string(slot) + "]", kWorkingHammer);
}

// A player's first visit and a later one: the logo, the title and the story on a fresh store, the
// forge; then a new start past the tutorial, the forge again, the market and the book.
struct FlowStep {
    const char* where;  // completes "resident memory ..."
    const char* script;
};
constexpr FlowStep kFlow[] = {
    {"at the logo", "frames 304\n"},
    {"at the story", "tap 320 250\nframes 120\n"},
    {"at the forge", "frames 520\n"},
    {"at the forge after a restart", "set tutorialcnt 100\nrestart\nframes 305\ntap 320 250\nframes 120\n"},
    {"at the market", "tap 276 994\nframes 60\n"},
    {"back at the forge", "key 6\nframes 60\n"},
    {"at the book", "tap 420 994\nframes 60\n"},
    {"at the book, ten seconds on", "frames 600\n"},
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

double processCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Per measured frame: CPU time of this thread, and of the whole process (Mesa's llvmpipe
// rasterises on threads of its own); each frame is finished before the clocks are read.
struct Timings {
    std::vector<double> thread, process;
};

Timings runForge(const DesktopOptions& options, const std::string& assetRoot, engine::Renderer& renderer, Board board,
                 const std::function<void()>& finishFrame) {
    Timings timings;
    DesktopOptions forge = options;
    forge.start = DesktopOptions::StartScene::Forge;
    // A fresh store in memory, filled before the forge opens.
    GameServices services(forge, &renderer, {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)},
                          assetRoot, "");
    fillBoard(board);
    if (!services.launch()) {
        std::cerr << "ironvale: the game did not start\n";
        return timings;
    }
    engine::Director* const director = engine::Director::getInstance();
    runner::FrameStep frameStep({.ran = [&](std::uint64_t frames) { services.platform().setFramesRun(frames); }});
    // One round unmeasured first: it loads every picture and sound that a busy forge shows, so
    // the figures are those of a game in progress, not of its first loads.
    for (std::int64_t frame = 0; frame < kFramesPerRound + options.benchFrames && !director->isEnded(); ++frame) {
        if (board == Board::busy && frame % kFramesPerRound == 0 && frame > 0) {
            // A fresh forge over a board of working hammers again (not measured).
            fillBoard(board);
            director->replaceScene(GameScene::createScene());
        }
        const double thread = threadCpuMillis(), process = processCpuMillis();
        frameStep.run();
        finishFrame();
        if (frame >= kFramesPerRound) {
            timings.thread.push_back(threadCpuMillis() - thread);
            timings.process.push_back(processCpuMillis() - process);
        }
    }
    return timings;
}

void report(const std::string& name, const Timings& t) {
    std::printf("bench: %s: CPU time per frame, main thread: median %.3f ms, p99 %.3f ms; whole process: median %.3f ms, "
                "p99 %.3f ms\n",
                name.c_str(), percentile(t.thread, 0.5), percentile(t.thread, 0.99), percentile(t.process, 0.5),
                percentile(t.process, 0.99));
    // The two halves of a round: 30 hammers swinging, then 30 weapons with their puffs and gold.
    std::vector<double> swinging, finished;
    for (std::size_t i = 0; i < t.thread.size(); ++i) {
        (i % kFramesPerRound < kSwingingFrames ? swinging : finished).push_back(t.thread[i]);
    }
    std::printf("bench: %s, main thread: while the hammers swing: median %.3f ms, p99 %.3f ms; with the weapons out: "
                "median %.3f ms, p99 %.3f ms\n",
                name.c_str(), percentile(swinging, 0.5), percentile(swinging, 0.99), percentile(finished, 0.5),
                percentile(finished, 0.99));
}

double millisSince(std::chrono::steady_clock::time_point start,
                   std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
    return std::chrono::duration<double, std::milli>(now - start).count();
}

// The first clock of the program, read before any constructor runs (the dynamic loader calls the
// executable's pre-initialisers once the libraries are mapped), with the CPU time the process had
// taken by then: the kernel's exec and the loader's mapping and relocating. A warm start does not
// wait for the disk there, so that CPU time is the time it took.
struct ProcessStart {
    std::chrono::steady_clock::time_point at;
    double cpuMillisBefore = 0;
};
ProcessStart processStart;

void noteProcessStart(int, char**, char**) {
    processStart.cpuMillisBefore = threadCpuMillis();
    processStart.at = std::chrono::steady_clock::now();
}

[[gnu::used, gnu::section(".preinit_array")]] void (*const noteProcessStartEarly)(int, char**, char**) = noteProcessStart;

// The game from its start as a player meets it, drawn off-screen: how long until its first frame
// is drawn, and the resident memory and textures once each screen has been shown.
int runFlow(const DesktopOptions& options, const std::string& assetRoot, std::chrono::steady_clock::time_point start) {
    // As the screenshot mode starts: the game launched, then the context made while the first
    // scene's pictures are decoded beside it.
    std::unique_ptr<engine::EglOffscreen> offscreen;
    const engine::FileAssetSource assets(assetRoot);
    engine::GlesRenderer renderer(assets);
    renderer.setOutputSize(options.windowWidth, options.windowHeight);
    renderer.setKeptPixels(engine::GlesRenderer::KeptPixels::bound);
    runner::Options run;
    static_cast<runner::GameOptions&>(run) = options;
    run.start = runner::Options::StartScene::App;
    run.startTime = 1000000;
    std::ostringstream dumps;
    runner::Session::Config config;
    config.assetRoot = assetRoot;
    config.renderer = &renderer;
    runner::Session session(run, dumps, config);
    offscreen = offscreenForFirstFrame(options.windowWidth, options.windowHeight, assets, renderer);
    if (!offscreen) return 1;
    session.run(runner::parseScript("frames 1\n"));
    glFinish();
    const auto drawn = std::chrono::steady_clock::now();
    std::printf("bench: start-up: the first frame drawn %.1f ms after the benchmark began (game, context, frame)\n",
                millisSince(start, drawn));
    std::printf("bench: start-up: the first frame drawn %.1f ms after the process began (also loading the program and its "
                "libraries; the time before the program's first code counted as the CPU time it took)\n",
                processStart.cpuMillisBefore + millisSince(processStart.at, drawn));
    for (const FlowStep& step : kFlow) {
        session.run(runner::parseScript(step.script));
        glFinish();
        std::printf("bench: resident memory %s: %ld MB (%ld MB anonymous, %ld MB of mapped files: programs and "
                    "libraries; %zu pictures on the GPU, %.1f MB of textures; peak so far %ld MB)\n",
                    step.where, statusKilobytes("VmRSS:") / 1024, statusKilobytes("RssAnon:") / 1024,
                    statusKilobytes("RssFile:") / 1024, renderer.texturesResident(),
                    static_cast<double>(renderer.textureBytesResident()) / (1024.0 * 1024.0), statusKilobytes("VmHWM:") / 1024);
    }
    std::printf("bench: resident memory over the whole flow: peak %ld MB\n", statusKilobytes("VmHWM:") / 1024);
    return 0;
}


// A forge, busy or idle, drawn off-screen with every frame drawn whole (as a surface that keeps
// nothing needs) or only where it changed: the CPU time per frame, the draw calls and the share of
// the output each frame drew.
bool benchForge(const DesktopOptions& options, const std::string& assetRoot, Board board,
                engine::GlesRenderer::KeptPixels kept) {
    const std::unique_ptr<engine::EglOffscreen> offscreen = engine::EglOffscreen::create(options.windowWidth, options.windowHeight);
    if (!offscreen || !offscreen->makeCurrent()) return false;
    const engine::FileAssetSource assets(assetRoot);
    engine::GlesRenderer renderer(assets);
    renderer.setOutputSize(options.windowWidth, options.windowHeight);
    renderer.setKeptPixels(kept);
    std::vector<double> calls, blits, sprites, redrawn;
    const Timings timings = runForge(options, assetRoot, renderer, board, [&] {
        glFinish();
        calls.push_back(static_cast<double>(renderer.drawCallsLastFrame()));
        blits.push_back(static_cast<double>(renderer.blitsLastFrame()));
        sprites.push_back(static_cast<double>(renderer.spritesLastFrame()));
        redrawn.push_back(renderer.shareRedrawnLastFrame());
    });
    const bool whole = kept == engine::GlesRenderer::KeptPixels::redrawn;
    const std::string name = std::string(board == Board::busy ? "busy" : "idle") + " forge, " +
                             (whole ? "every frame drawn whole" : "drawn where it changed") + ", OpenGL ES 2 renderer (" +
                             offscreen->rendererName() + ")";
    std::printf("bench: %zu frames of a%s forge at %dx%d off-screen, after a first round that loaded %zu pictures\n",
                timings.thread.size(), board == Board::busy ? " busy" : "n idle", options.windowWidth, options.windowHeight,
                renderer.texturesUploaded());
    report(name, timings);
    double redrawnSum = 0;
    for (const double share : redrawn) redrawnSum += share;
    std::printf("bench: %s: draw calls per frame: median %.0f, most %.0f; sprites drawn per frame: median %.0f, most %.0f; "
                "%zu atlas pages; backdrops copied unshaded per frame: median %.0f; share of the output drawn per frame: "
                "median %.1f %%, mean %.1f %%\n",
                name.c_str(), percentile(calls, 0.5), percentile(calls, 1.0), percentile(sprites, 0.5),
                percentile(sprites, 1.0), renderer.atlasPages(), percentile(blits, 0.5), 100 * percentile(redrawn, 0.5),
                redrawn.empty() ? 0.0 : 100 * redrawnSum / static_cast<double>(redrawn.size()));
    std::printf("bench: resident memory %ld MB, peak %ld MB\n", statusKilobytes("VmRSS:") / 1024,
                statusKilobytes("VmHWM:") / 1024);
    return !timings.thread.empty();
}

}  // namespace

int bench(const DesktopOptions& options, const std::string& assetRoot) {
    const auto start = std::chrono::steady_clock::now();
    if (runFlow(options, assetRoot, start) != 0) return 1;
    using KeptPixels = engine::GlesRenderer::KeptPixels;
    bool measured = true;
    for (const Board board : {Board::busy, Board::idle}) {
        for (const KeptPixels kept : {KeptPixels::bound, KeptPixels::redrawn}) {
            measured = benchForge(options, assetRoot, board, kept) && measured;
        }
    }
    engine::SdlLibrary::quitIfOpened();
    return measured ? 0 : 1;
}

}  // namespace desktop
