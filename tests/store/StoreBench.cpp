// Speed of the store: gets (by name, by StoreKey, a row of StoreKeys), sets and clamped adds in
// memory, the end-of-frame commit of a frame that changed 10 keys, and beside it a naive store
// that rewrites its whole file on every set.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for medians.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/StoreKey.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;
constexpr UserDefault::Clamp kGold{true, 0, true, 999999999};
constexpr int kKeysPerFrame = 10;

// About the game's hundred keys: the 30 anvil slots, the 33 book states and the single keys.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 30; ++i) keys.push_back("weapondata[" + std::to_string(i) + "]");
    for (int i = 0; i < 33; ++i) keys.push_back("newweapondata[" + std::to_string(i) + "]");
    for (const char* key : {"savemyhp", "savemygold", "markethpfull", "markethpspeed", "marketmoneyup",
                            "markethammer", "bookweapon", "redreset", "hammernew", "goldnew", "bonustime",
                            "bonustimecnt", "bonuswhat", "bonustutorial", "marketbonuscnt", "storyonoff",
                            "avgolddelay", "bonusdelay", "avgoldonoff", "effectsoundonoff",
                            "backgroundsoundonoff", "warningonoff", "fullhponoff", "tutorialcnt", "whatads",
                            "adsSceneonoff", "nowadsvalue", "newhammerred", "easter1", "easter2", "easter3",
                            "backbuttoncnt", "savefulladscnt", "newweaponlv"}) {
        keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> slotKeysOfAFrame() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeysPerFrame; ++i) keys.push_back("weapondata[" + std::to_string(i) + "]");
    return keys;
}

UserDefault& filledStore() {
    UserDefault& store = *UserDefault::getInstance();
    std::int32_t value = 0;
    for (const std::string& key : gameKeys()) store.setIntegerForKey(key, ++value);
    store.commit();
    return store;
}

void BM_Get(benchmark::State& state) {
    UserDefault::openInMemory();
    const UserDefault& store = filledStore();
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey("weapondata[17]"));
    UserDefault::close();
}
BENCHMARK(BM_Get);

// The same read through a StoreKey, as the game reads its keys: no hash, no search, no lock.
void BM_GetStoreKey(benchmark::State& state) {
    UserDefault::openInMemory();
    const UserDefault& store = filledStore();
    const engine::StoreKey key("weapondata[17]");
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey(key));
    UserDefault::close();
}
BENCHMARK(BM_GetStoreKey);

// The forge's 30 slots every frame, one by one and as one row.
std::vector<engine::StoreKey> slotStoreKeys() {
    std::vector<engine::StoreKey> keys;
    for (int i = 0; i < 30; ++i) keys.emplace_back("weapondata[" + std::to_string(i) + "]");
    return keys;
}

void BM_GetThirtyStoreKeysOneByOne(benchmark::State& state) {
    UserDefault::openInMemory();
    const UserDefault& store = filledStore();
    const std::vector<engine::StoreKey> keys = slotStoreKeys();
    for (auto _ : state) {
        for (const engine::StoreKey& key : keys) benchmark::DoNotOptimize(store.getIntegerForKey(key));
    }
    UserDefault::close();
}
BENCHMARK(BM_GetThirtyStoreKeysOneByOne);

void BM_GetThirtyStoreKeysAsARow(benchmark::State& state) {
    UserDefault::openInMemory();
    const UserDefault& store = filledStore();
    const std::vector<engine::StoreKey> keys = slotStoreKeys();
    std::vector<std::int32_t> values(keys.size());
    for (auto _ : state) {
        store.getIntegersForKeys(keys, values);
        benchmark::DoNotOptimize(values.data());
    }
    UserDefault::close();
}
BENCHMARK(BM_GetThirtyStoreKeysAsARow);

void BM_Set(benchmark::State& state) {
    UserDefault::openInMemory();
    UserDefault& store = filledStore();
    std::int32_t value = 0;
    for (auto _ : state) store.setIntegerForKey("weapondata[17]", ++value);  // a change every time
    UserDefault::close();
}
BENCHMARK(BM_Set);

void BM_AddWithClamp(benchmark::State& state) {
    UserDefault::openInMemory();
    UserDefault& store = filledStore();
    store.setIntegerForKey("savemygold", 500000);
    std::int32_t delta = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.addIntegerForKey("savemygold", delta, kGold));
        delta = -delta;  // the value moves every time and never reaches a bound
    }
    UserDefault::close();
}
BENCHMARK(BM_AddWithClamp);

// One frame: 10 slot keys change, then the end-of-frame commit to the file.
void BM_FrameOf10SetsAndCommit(benchmark::State& state) {
    const store_test::TempDir dir;
    UserDefault::openFile(dir.file("save.db"));
    UserDefault& store = filledStore();
    const std::vector<std::string> keys = slotKeysOfAFrame();
    std::int32_t frame = 1000;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys) store.setIntegerForKey(key, frame);
        store.commit();
    }
    UserDefault::close();
}
BENCHMARK(BM_FrameOf10SetsAndCommit)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutChanges(benchmark::State& state) {
    const store_test::TempDir dir;
    UserDefault::openFile(dir.file("save.db"));
    UserDefault& store = filledStore();
    for (auto _ : state) store.commit();
    UserDefault::close();
}
BENCHMARK(BM_FrameWithoutChanges);

// The baseline: every set rewrites the whole map into the file and, with sync, waits for the disk.
class NaiveFileStore {
public:
    NaiveFileStore(std::string path, bool sync) : path_(std::move(path)), sync_(sync) {}

    void set(const std::string& key, std::int32_t value) {
        values_[key] = value;
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr) return;
        for (const auto& [k, v] : values_) std::fprintf(file, "%s=%d\n", k.c_str(), v);
        std::fflush(file);
        if (sync_) ::fsync(::fileno(file));
        std::fclose(file);
    }

private:
    std::string path_;
    bool sync_;
    std::map<std::string, std::int32_t> values_;
};

void BM_NaiveFrameOf10Sets(benchmark::State& state) {
    const store_test::TempDir dir;
    NaiveFileStore naive(dir.file("save.txt"), state.range(0) != 0);
    std::int32_t value = 0;
    for (const std::string& key : gameKeys()) naive.set(key, ++value);
    const std::vector<std::string> keys = slotKeysOfAFrame();
    std::int32_t frame = 1000;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys) naive.set(key, frame);
    }
}
BENCHMARK(BM_NaiveFrameOf10Sets)->ArgName("fsync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

// Opening a save of the game's size, and of 50 times that: the checks of the whole file (SQLite's
// integrity_check, a rolled-back write) and the exclusive lock are paid once, at start-up.
void BM_OpenSave(benchmark::State& state) {
    const store_test::TempDir dir;
    const std::string path = dir.file("save.db");
    UserDefault::openFile(path);
    UserDefault& store = filledStore();
    for (std::int64_t i = 0; i < state.range(0); ++i) store.setIntegerForKey("extra key " + std::to_string(i), 1);
    UserDefault::close();
    for (auto _ : state) {
        if (!UserDefault::openFile(path)) state.SkipWithError("the save did not open");
        UserDefault::close();
    }
    UserDefault::openInMemory();
}
BENCHMARK(BM_OpenSave)->ArgName("extra keys")->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
