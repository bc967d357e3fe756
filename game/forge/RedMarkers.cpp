/*
 * Works out both markers from the save store first and applies the tutorial's hiding last, so the
 * tutorial overrides any affordable upgrade or new item.
 */
#include "forge/RedMarkers.h"

#include "forge/WeaponSizes.h"
#include "rules/TutorialSteps.h"
#include "state/SaveData.h"

RedMarkers redMarkers(const SaveData& savedata, std::int32_t bestWeaponLevel) {
    const std::int32_t gold = savedata.getsavemygold();
    const std::int32_t speed = savedata.getmarkethpspeed();
    const std::int32_t maximum = savedata.getmarkethpfull();
    const std::int32_t bonus = savedata.getmarketmoneyup();
    const std::int32_t hammer = savedata.getmarkethammer();
    // 2, 15, 200 and 22 are the last steps of the four upgrades.
    RedMarkers shown;
    // Each price is looked up by the upgrade's current step, and gold equal to the price is
    // enough. The lookup runs before the last-step test, so it is also called with the last step.
    shown.market = (gold >= savedata.getmarketprice1(speed) && speed != 2) ||
                   (gold >= savedata.getmarketprice2(maximum) && maximum != 15) ||
                   (gold >= savedata.getmarketprice3(bonus) && bonus != 200) ||
                   (gold >= savedata.getmarketprice4(hammer) && hammer != 22 && bestWeaponLevel >= 10);
    shown.book = savedata.getnewhammerred() == 1;
    // One new entry is enough, so the scan stops there.
    for (std::int32_t i = 0; i < kTopWeaponLevel && !shown.book; ++i) shown.book = savedata.getnewweapondata(i) == 1;

    const std::int32_t step = savedata.gettutorialcnt();
    if (step < 4) shown.market = false;
    if (step != kTutorialOver) shown.book = false;
    return shown;
}
