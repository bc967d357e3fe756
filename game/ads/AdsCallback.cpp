#include "ads/AdsCallback.h"

#include "audio/Sound.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "protocol/HostProtocol.h"
#include "state/SaveData.h"

namespace {

constexpr std::int32_t kBonusCooldownSeconds = 306;
constexpr std::int32_t kGoldCooldownSeconds = 300;
constexpr std::int32_t kNoAdvertisementMark = 99;

// The offer in progress is cleared with its reward, and "whatads" is read again for the second
// offer, so one event grants at most one reward; with no offer in progress nothing is granted.
// Taking the offer and paying its reward is one atomic step of the store: the host may report one
// watched advertisement on several threads at once, and only one of them may pay; and no commit
// falls between the two, so a save never holds the offer taken and its reward not yet given.
void grantReward() {
    using Write = engine::UserDefault::Write;
    engine::UserDefault& store = *engine::UserDefault::getInstance();
    const Write bonusReward[] = {
        {"whatads", 0},
        {"marketbonuscnt", 1},
        {"bonusdelay", kBonusCooldownSeconds, /*add=*/true},
    };
    store.compareAndWriteIntegersForKeys("whatads", hostprotocol::kOfferBonusTime, bonusReward);
    const Write goldReward[] = {
        {"whatads", 0},
        {"avgoldonoff", 1},
        {"avgolddelay", kGoldCooldownSeconds, /*add=*/true},
        {"goldnew", 1},
    };
    store.compareAndWriteIntegersForKeys("whatads", hostprotocol::kOfferGold, goldReward);
}

}  // namespace

// Runs on whichever thread the host uses: it only writes store keys (the store is safe from any
// thread and its adds are atomic) and pauses or resumes the music; the forge tick and the
// advertisement scene poll the keys on the main thread.
std::int32_t adsdatavalue(std::int32_t code) {
    switch (code) {
        case hostprotocol::kEventRewardEarned:
            grantReward();
            // Saved at once: while the advertisement covers the game no frame may come before
            // the process is killed, and the player would lose what they watched.
            engine::Director::getInstance()->commitBetweenFrames();
            break;
        case hostprotocol::kEventAdvertisementClosed: {
            SaveData savedata;
            savedata.setwhatads(0);
            savedata.setadsSceneonoff(0);
            engine::Director::getInstance()->commitBetweenFrames();
            break;
        }
        case hostprotocol::kEventNoAdvertisement: {
            SaveData savedata;
            savedata.setnowadsvalue(kNoAdvertisementMark);
            break;
        }
        case hostprotocol::kEventMusicMayPlay: {
            Sound sound;
            sound.resumeSounds();
            break;
        }
        case hostprotocol::kEventMusicMustStop: {
            Sound sound;
            sound.pauseSounds();
            break;
        }
        default:
            break;
    }
    return code;
}
