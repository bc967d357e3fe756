// Every key the game adds to within bounds, at each bound it has and past it: the sum stops at the
// bound, also when the delta is far too large or the stored value was already past it.
#include <gtest/gtest.h>

#include <cstdint>

#include "TestWorld.h"
#include "state/SaveData.h"

namespace {

using Add = void (SaveData::*)(std::int32_t);

struct ClampCase {
    const char* key;
    Add add;
    std::int32_t stored;
    std::int32_t delta;
    std::int32_t expected;
};

const ClampCase kCases[] = {
    // stamina: at most 99, no floor
    {"savemyhp", &SaveData::addsavemyhp, 98, 1, 99},
    {"savemyhp", &SaveData::addsavemyhp, 99, 1, 99},
    {"savemyhp", &SaveData::addsavemyhp, 1, INT32_MAX, 99},
    {"savemyhp", &SaveData::addsavemyhp, 150, -1, 99},
    // gold: 0 to 999,999,999
    {"savemygold", &SaveData::addsavemygold, 999999998, 1, 999999999},
    {"savemygold", &SaveData::addsavemygold, 999999999, 1, 999999999},
    {"savemygold", &SaveData::addsavemygold, 999999999, INT32_MAX, 999999999},
    {"savemygold", &SaveData::addsavemygold, 1, -1, 0},
    {"savemygold", &SaveData::addsavemygold, 0, -1, 0},
    {"savemygold", &SaveData::addsavemygold, 5, INT32_MIN, 0},
    // stamina maximum: at most 20
    {"markethpfull", &SaveData::addmarkethpfull, 19, 1, 20},
    {"markethpfull", &SaveData::addmarkethpfull, 20, 1, 20},
    {"markethpfull", &SaveData::addmarkethpfull, 20, INT32_MAX, 20},
    // seconds per stamina point: at least 1
    {"markethpspeed", &SaveData::addmarkethpspeed, 2, -1, 1},
    {"markethpspeed", &SaveData::addmarkethpspeed, 1, -1, 1},
    {"markethpspeed", &SaveData::addmarkethpspeed, 10, INT32_MIN, 1},
    // gold bonus in percent: at most 200
    {"marketmoneyup", &SaveData::addmarketmoneyup, 199, 1, 200},
    {"marketmoneyup", &SaveData::addmarketmoneyup, 200, 1, 200},
    {"marketmoneyup", &SaveData::addmarketmoneyup, 200, INT32_MAX, 200},
    // hammer level: at most 22
    {"markethammer", &SaveData::addmarkethammer, 21, 1, 22},
    {"markethammer", &SaveData::addmarkethammer, 22, 1, 22},
    {"markethammer", &SaveData::addmarkethammer, 22, INT32_MAX, 22},
    // bonus seconds: at most 999
    {"bonustime", &SaveData::addbonustime, 998, 1, 999},
    {"bonustime", &SaveData::addbonustime, 999, 1, 999},
    {"bonustime", &SaveData::addbonustime, 999, 50, 999},
    // inside the bounds, and on the side a key has no bound, the sum is kept as it is
    {"savemyhp", &SaveData::addsavemyhp, 97, 1, 98},
    {"savemyhp", &SaveData::addsavemyhp, 0, -1, -1},
    {"savemygold", &SaveData::addsavemygold, 500, -499, 1},
    {"markethpspeed", &SaveData::addmarkethpspeed, 1, 8, 9},
    {"bonustime", &SaveData::addbonustime, 1, -1, 0},
};

TEST(SaveDataClamps, EveryBoundedKeyStopsAtEachOfItsBounds) {
    for (const ClampCase& c : kCases) {
        testsupport::TestWorld world;
        world.set(c.key, c.stored);
        SaveData savedata;
        (savedata.*c.add)(c.delta);
        EXPECT_EQ(world.get(c.key), c.expected) << c.key << ": " << c.stored << " + " << c.delta;
    }
}

}  // namespace
