// How fast the bot plays: each iteration is a fresh run of 10 simulated minutes (the game, its
// player, the rows of every minute). The counter sim_x is simulated time over real time, so a
// median of 10,000 means a simulated hour in 0.36 s of one core (CPU time, so that a busy machine
// does not count against it). Run with --benchmark_repetitions=9 for a median.
#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Playthrough.h"

namespace {

constexpr std::int64_t kMinutes = 10;

void playTenMinutes(benchmark::State& state, bot::Policy policy) {
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("ironvale_bot_bench_" + std::to_string(::getpid()) + ".db");
    bot::RunPlan plan;
    plan.name = bot::policyName(policy);
    plan.policy = policy;
    plan.minutes = kMinutes;
    plan.storePath = store.string();
    std::int32_t best = 0;
    for (auto _ : state) {
        try {
            const bot::RunOutcome outcome = bot::playRun(plan);
            best = outcome.rows.back().bestLevel;
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());  // a build whose market button opens no market
            break;
        }
        benchmark::DoNotOptimize(best);
    }
    state.counters["sim_x"] =
        benchmark::Counter(static_cast<double>(kMinutes * 60 * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["best_level"] = best;
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix, ignored);
}

void BM_TenMinutesNone(benchmark::State& state) { playTenMinutes(state, bot::Policy::None); }
BENCHMARK(BM_TenMinutesNone)->Unit(benchmark::kMillisecond);
void BM_TenMinutesGreedy(benchmark::State& state) { playTenMinutes(state, bot::Policy::Greedy); }
BENCHMARK(BM_TenMinutesGreedy)->Unit(benchmark::kMillisecond);
void BM_TenMinutesSaver(benchmark::State& state) { playTenMinutes(state, bot::Policy::Saver); }
BENCHMARK(BM_TenMinutesSaver)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
