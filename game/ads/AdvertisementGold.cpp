/*
 * Works out the advertisement's gold afresh from the stored board on each call.
 */
#include "ads/AdvertisementGold.h"

#include "rules/BestOnBoard.h"
#include "state/SaveData.h"

namespace {

constexpr std::int32_t kRewardTimes = 15;

}  // namespace

std::int32_t advertisementGold(const SaveData& savedata) {
    // An empty board counts as level 1.
    return savedata.getgoldLv(bestStoredLevel(savedata.getallweapondata())) * kRewardTimes;
}
