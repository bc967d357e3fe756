// The forge's frame tick under load, with the store on a file as on a device:
//  - all 30 slots holding working hammers (swinging, one store read and a rotation each);
//  - 30 weapons just finished, their gold amounts rising over them.
// Each benchmark iteration is one frame. The board is rebuilt (outside the timing) before the
// hammers would finish or the amounts would end, so every timed frame is one of the kind named.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "TestWorld.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "GameSceneInspector.h"
#include "forge/GameScene.h"

namespace {

constexpr int kSlots = 30;
constexpr int kHammerAtWork = 10000;
constexpr int kSwingingFrames = 250;   // the hammers end their strokes on frame 265
constexpr int kWeaponMadeFrame = 279;  // the weapons come out and pay on this frame
constexpr int kRisingFrames = 66;      // their amounts rise until frame 279 + 68

std::string storePath() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    return (dir / ("ironvale_forge_bench_" + std::to_string(::getpid()) + ".db")).string();
}

struct Board {
    testsupport::TestWorld world;
    GameScene* forge = nullptr;

    explicit Board(const std::string& path) : world(testsupport::WorldOptions{0, 1000000.0, path}) {}

    // A played game: stamina recovering (so the gauge works every frame), 30 hammers at work.
    void rebuild() {
        world.set("markethpfull", 20);
        world.set("savemyhp", 3);
        world.set("markethpspeed", 10);
        world.set("markethammer", 1);
        world.set("effectsoundonoff", 1);
        world.set("tutorialcnt", 100);
        for (int slot = 0; slot < kSlots; ++slot) {
            world.set("weapondata[" + std::to_string(slot) + "]", kHammerAtWork);
        }
        engine::Scene* const scene = GameScene::createScene();
        world.run(scene);
        forge = static_cast<GameScene*>(scene->getChildren().front());
        world.frames(1);  // the creation frame's autorelease pool is drained
        world.takeCalls();
    }
};

// The timed frames are of the kind named: hammers still at work, or weapons out and paid.
bool hammersAtWork(Board& board) { return board.world.get("weapondata[29]") == kHammerAtWork; }
bool weaponsOut(Board& board) {
    return board.world.get("weapondata[29]") == 1 && board.world.get("savemygold") > 0;
}

template <class Frame>
void runFrames(benchmark::State& state, int warmUp, int timedFrames, bool (*ready)(Board&), Frame frame) {
    const std::string path = storePath();
    {
        Board board(path);
        int left = 0;
        for (auto _ : state) {
            if (left == 0) {
                state.PauseTiming();
                board.rebuild();
                board.world.frames(warmUp);
                board.world.takeCalls();
                if (!ready(board)) {
                    state.SkipWithError("the board is not in the state being measured");
                    break;
                }
                left = timedFrames;
                state.ResumeTiming();
            }
            frame(board);
            --left;
        }
        if (board.forge == nullptr) state.SkipWithError("the forge scene was not created");
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}

void tickOnly(Board& board) { GameSceneInspector{*board.forge}.tick(); }

void wholeFrame(Board& board) {
    engine::Director::getInstance()->mainLoop();
    board.world.recorder().take();  // keep the recorded sounds from piling up
}

void BM_TickThirtyHammers(benchmark::State& state) { runFrames(state, 0, kSwingingFrames, hammersAtWork, tickOnly); }
void BM_FrameThirtyHammers(benchmark::State& state) { runFrames(state, 0, kSwingingFrames, hammersAtWork, wholeFrame); }
void BM_TickThirtyRisingAmounts(benchmark::State& state) {
    runFrames(state, kWeaponMadeFrame, kRisingFrames, weaponsOut, tickOnly);
}
void BM_FrameThirtyRisingAmounts(benchmark::State& state) {
    runFrames(state, kWeaponMadeFrame, kRisingFrames, weaponsOut, wholeFrame);
}

// Medians of several runs are what the 20 µs target is read against.
BENCHMARK(BM_TickThirtyHammers)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameThirtyHammers)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickThirtyRisingAmounts)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameThirtyRisingAmounts)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
