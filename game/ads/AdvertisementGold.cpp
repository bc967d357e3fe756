#include "ads/AdvertisementGold.h"

#include "state/SaveData.h"

namespace {

constexpr std::int32_t kSlots = 30;
constexpr std::int32_t kHammerAtWork = 10000;
constexpr std::int32_t kRewardTimes = 15;

}  // namespace

std::int32_t bestLevelOnBoard(const SaveData& savedata) {
    std::int32_t best = 1;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const std::int32_t value = savedata.getweapondata(slot);
        if (value > best && value != kHammerAtWork) best = value;
    }
    return best;
}

std::int32_t advertisementGold(const SaveData& savedata) {
    return savedata.getgoldLv(bestLevelOnBoard(savedata)) * kRewardTimes;
}
