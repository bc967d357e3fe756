// How fast the bot plays: each iteration is a fresh run of 10 simulated minutes (the game, its
// player, the rows of every minute), or of a whole hour with its restarts every 10 minutes and
// the store checked after each, as `ironvale-bot` plays it. The counter sim_x is simulated time
// over real time, so a median of 10,000 means a simulated hour in 0.36 s of one core (CPU time,
// so that a busy machine does not count against it). Run with --benchmark_repetitions=9 for a
// median.
#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Playthrough.h"

namespace {

void playMinutes(benchmark::State& state, bot::Policy policy, std::int64_t minutes) {
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("ironvale_bot_bench_" + std::to_string(::getpid()) + ".db");
    bot::RunPlan plan;
    plan.name = bot::policyName(policy);
    plan.policy = policy;
    plan.minutes = minutes;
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
        benchmark::Counter(static_cast<double>(minutes * 60 * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["best_level"] = best;
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix, ignored);
}

constexpr std::int64_t kTenMinutes = 10;
constexpr std::int64_t kHour = 60;

void BM_TenMinutesNone(benchmark::State& state) { playMinutes(state, bot::Policy::None, kTenMinutes); }
BENCHMARK(BM_TenMinutesNone)->Unit(benchmark::kMillisecond);
void BM_TenMinutesGreedy(benchmark::State& state) { playMinutes(state, bot::Policy::Greedy, kTenMinutes); }
BENCHMARK(BM_TenMinutesGreedy)->Unit(benchmark::kMillisecond);
void BM_TenMinutesSaver(benchmark::State& state) { playMinutes(state, bot::Policy::Saver, kTenMinutes); }
BENCHMARK(BM_TenMinutesSaver)->Unit(benchmark::kMillisecond);
void BM_OneHourGreedy(benchmark::State& state) { playMinutes(state, bot::Policy::Greedy, kHour); }
BENCHMARK(BM_OneHourGreedy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
