#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <string>

#include <barrier>
#include <cstdint>
#include <thread>
#include <vector>

#include "ScratchDir.h"
#include "ads/AdsCallback.h"
#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"
#include "engine/backends/CallRecorder.h"
#include "engine/backends/RecordingAudio.h"
#include "state/SaveData.h"

namespace {

// The host may call the callback on a thread of its own while the forge tick counts the same
// cool-downs down on the main thread; no add may be lost on either side.
TEST(AdsCallbackThreads, CallbackAndMainThreadAddsNeverInterleave) {
    engine::UserDefault::openInMemory();
    engine::CallRecorder recorder;
    engine::RecordingAudio audio(&recorder);
    engine::AudioEngine::setInstance(&audio);
    SaveData main;
    main.setbackgroundsoundonoff(1);
    main.addbonusdelay(1000);
    main.addavgolddelay(1000);

    constexpr int kCalls = 100000;
    constexpr std::int32_t kFirstCode = -1;
    constexpr std::int32_t kCodes = 9;  // -1 .. 7
    int bonusRewards = 0;
    int goldRewards = 0;
    bool returnedItsCode = true;

    std::thread host([&] {
        SaveData market;  // the offer in progress, as the market writes it before each event 1
        for (int i = 0; i < kCalls; ++i) {
            const std::int32_t code = kFirstCode + i % kCodes;
            if (code == 1) {
                const std::int32_t offer = (i / kCodes) % 2 == 0 ? 1 : 2;
                market.setwhatads(offer);
                (offer == 1 ? bonusRewards : goldRewards) += 1;
            }
            if (adsdatavalue(code) != code) returnedItsCode = false;
        }
    });
    constexpr int kTicks = 100000;
    for (int i = 0; i < kTicks; ++i) {
        main.addbonusdelay(-1);
        main.addavgolddelay(i % 2 == 0 ? -1 : 2);
    }
    host.join();

    EXPECT_TRUE(returnedItsCode);
    EXPECT_GT(bonusRewards, 0);
    EXPECT_GT(goldRewards, 0);
    EXPECT_EQ(main.getbonusdelay(), 1000 + 306 * bonusRewards - kTicks);
    EXPECT_EQ(main.getavgolddelay(), 1000 + 300 * goldRewards + kTicks / 2);
    EXPECT_EQ(main.getwhatads(), 0);
    EXPECT_EQ(main.getmarketbonuscnt(), 1);
    EXPECT_EQ(main.getavgoldonoff(), 1);
    EXPECT_EQ(main.getnowadsvalue(), 99);

    engine::AudioEngine::setInstance(nullptr);
    engine::UserDefault::close();
}

// A host may report one watched advertisement on several threads at once (a retry racing the
// first report, say): whatever the interleaving, that advertisement pays exactly once.
TEST(AdsCallbackThreads, OneWatchedAdvertisementPaysOnceWhateverTheThreads) {
    engine::UserDefault::openInMemory();
    SaveData savedata;
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::barrier start(kThreads + 1);
    std::barrier finish(kThreads + 1);
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                start.arrive_and_wait();
                adsdatavalue(1);
                finish.arrive_and_wait();
            }
        });
    }
    int roundsPaidOtherThanOnce = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::int32_t offer = round % 2 == 0 ? 1 : 2;
        const std::int32_t bonusBefore = savedata.getbonusdelay();
        const std::int32_t goldBefore = savedata.getavgolddelay();
        savedata.setwhatads(offer);
        start.arrive_and_wait();  // every host thread reports the same advertisement at once
        finish.arrive_and_wait();
        const std::int32_t bonusPaid = savedata.getbonusdelay() - bonusBefore;
        const std::int32_t goldPaid = savedata.getavgolddelay() - goldBefore;
        const bool once = offer == 1 ? bonusPaid == 306 && goldPaid == 0 : goldPaid == 300 && bonusPaid == 0;
        if (!once || savedata.getwhatads() != 0) ++roundsPaidOtherThanOnce;
    }
    for (std::thread& host : hosts) host.join();
    EXPECT_EQ(roundsPaidOtherThanOnce, 0) << "of " << kRounds << " rounds";
    engine::UserDefault::close();
}

// A save holds a gold offer taken only with its reward given: the frames commit to the file while
// the host reports watched advertisements, and no commit may fall between the two, or a game
// killed then would lose the advertisement the player watched.
TEST(AdsCallbackThreads, NoCommitHoldsTheOfferTakenAndTheRewardNotYetGiven) {
    const testsupport::ScratchDir scratch;
    const std::string path = scratch.file("save.db");
    ASSERT_TRUE(engine::UserDefault::openFile(path));
    SaveData savedata;
    savedata.setavgoldonoff(1);  // as a reward earlier left it
    engine::UserDefault::getInstance()->commit();

    constexpr int kRewards = 400000;
    std::atomic<bool> done{false};
    std::thread host([&] {
        SaveData market;
        for (int i = 0; i < kRewards; ++i) {
            market.setwhatads(2);  // the market offers gold, and the offer is shown afresh
            market.setavgoldonoff(0);
            adsdatavalue(1);
        }
        done = true;
    });
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int commits = 0;
    int takenUnpaid = 0;
    while (!done.load()) {
        engine::UserDefault::getInstance()->commit();
        ++commits;
        std::map<std::string, std::int64_t> rows;
        const auto keep = [](void* into, int, char** values, char**) {
            (*static_cast<std::map<std::string, std::int64_t>*>(into))[values[0]] = std::atoll(values[1]);
            return 0;
        };
        sqlite3_exec(reader, "SELECT key, value FROM store WHERE key IN ('whatads', 'avgoldonoff')", keep, &rows,
                     nullptr);
        if (rows["whatads"] == 0 && rows["avgoldonoff"] == 0) ++takenUnpaid;
    }
    host.join();
    sqlite3_close(reader);
    EXPECT_EQ(takenUnpaid, 0) << "of " << commits << " commits";
    EXPECT_EQ(savedata.getavgoldonoff(), 1);
    engine::UserDefault::close();
}

}  // namespace
