/*
 * Gives the game named access to its saved integers and holds its price tables. A getter or setter
 * passes its StoreKey to the one process-wide store; the adding setters also pass the bounds for
 * the new value. Weapon slots and book entries use key arrays formatted once, with text keys for
 * indices outside them. The whole board is read through a row kept per thread, which is refreshed
 * when the store's state number has changed. The tables touch no store and answer 0 where there is
 * no price. writeFirstStartValues() expects a fresh store, because part of it adds instead of
 * setting.
 */
#include "state/SaveData.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "engine/StoreKey.h"
#include "engine/UserDefault.h"

namespace {

using Clamp = engine::UserDefault::Clamp;

// Each pair is a flag and its bound, the lower bound first and the upper one second; a bound whose
// flag is false does not count.
constexpr Clamp kNoClamp{};
constexpr Clamp kAtMost99{false, 0, true, 99};
// The floor of 0 means that paying more than is there would quietly leave 0 and report nothing, so
// a caller compares the price with the gold before it subtracts.
constexpr Clamp kGold{true, 0, true, 999999999};
// Looser than the market, which stops selling the stamina maximum at 15. The speed's floor of 1
// below is likewise one under the market's last value, 2.
constexpr Clamp kAtMost20{false, 0, true, 20};
constexpr Clamp kAtLeast1{true, 1, false, 0};
constexpr Clamp kAtMost200{false, 0, true, 200};
constexpr Clamp kAtMost22{false, 0, true, 22};
constexpr Clamp kAtMost999{false, 0, true, 999};

// The game's keys are named once, as StoreKeys: the forge reads dozens of them every frame, and a
// StoreKey is read without a search or a lock.
struct Keys {
    // The texts are the names under which values are saved. Changing one makes the game look under
    // a new name, and what players have stored under the old one is no longer found.
    const engine::StoreKey savemyhp{"savemyhp"};
    const engine::StoreKey savemygold{"savemygold"};
    const engine::StoreKey markethpfull{"markethpfull"};
    const engine::StoreKey markethpspeed{"markethpspeed"};
    const engine::StoreKey marketmoneyup{"marketmoneyup"};
    const engine::StoreKey markethammer{"markethammer"};
    const engine::StoreKey redreset{"redreset"};
    const engine::StoreKey bookweapon{"bookweapon"};
    const engine::StoreKey hammernew{"hammernew"};
    const engine::StoreKey goldnew{"goldnew"};
    const engine::StoreKey bonustime{"bonustime"};
    const engine::StoreKey bonustimecnt{"bonustimecnt"};
    const engine::StoreKey bonuswhat{"bonuswhat"};
    const engine::StoreKey bonustutorial{"bonustutorial"};
    const engine::StoreKey marketbonuscnt{"marketbonuscnt"};
    const engine::StoreKey storyonoff{"storyonoff"};
    const engine::StoreKey avgolddelay{"avgolddelay"};
    const engine::StoreKey bonusdelay{"bonusdelay"};
    const engine::StoreKey avgoldonoff{"avgoldonoff"};
    const engine::StoreKey effectsoundonoff{"effectsoundonoff"};
    const engine::StoreKey backgroundsoundonoff{"backgroundsoundonoff"};
    const engine::StoreKey warningonoff{"warningonoff"};
    const engine::StoreKey tutorialcnt{"tutorialcnt"};
    const engine::StoreKey whatads{"whatads"};
    const engine::StoreKey adsSceneonoff{"adsSceneonoff"};
    const engine::StoreKey nowadsvalue{"nowadsvalue"};
    const engine::StoreKey fullhponoff{"fullhponoff"};
    const engine::StoreKey newhammerred{"newhammerred"};
    const engine::StoreKey easter1{"easter1"};
    const engine::StoreKey easter2{"easter2"};
    const engine::StoreKey easter3{"easter3"};
    const engine::StoreKey backbuttoncnt{"backbuttoncnt"};
    const engine::StoreKey savefulladscnt{"savefulladscnt"};
};

const Keys& keys() {
    // Built on the first call, not at program start, so no other static object can reach the keys
    // before they exist. The language makes this first construction safe when two threads arrive
    // together.
    static const Keys all;
    return all;
}

// The process has one store object for its whole life (whatever file it holds): the forge reads
// dozens of keys a frame, each without asking for it again.
engine::UserDefault* store() {
    // The pointer is fetched once and kept, so the store object must not be destroyed or replaced
    // while the game runs.
    static engine::UserDefault* const instance = engine::UserDefault::getInstance();
    return instance;
}

std::int32_t get(const engine::StoreKey& key) { return store()->getIntegerForKey(key); }
void set(const engine::StoreKey& key, std::int32_t value) {
    store()->setIntegerForKey(key, value);
}
void add(const engine::StoreKey& key, std::int32_t delta, const Clamp& clamp) {
    store()->addIntegerForKey(key, delta, clamp);
}
// An index outside the tables below names a key of its own, read and written as text.
std::int32_t get(std::string_view key) { return store()->getIntegerForKey(key); }
// The text may come from a temporary string: it lives until the call has returned, which is as
// long as the view needs it.
void set(std::string_view key, std::int32_t value) {
    store()->setIntegerForKey(key, value);
}

// `format` must hold exactly one %i. The longest name possible, "newweapondata[-2147483648]",
// takes 26 characters and the terminator, so 32 bytes are enough for any index.
std::string indexedKey(const char* format, std::int32_t index) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(index));
    return buffer;
}

// The indexed keys are formatted once: the forge reads the slot keys many times a frame.
template <std::size_t... Index>
std::array<engine::StoreKey, sizeof...(Index)> indexedKeys(const char* format, std::index_sequence<Index...>) {
    // Expands to one key for each of 0, 1, 2 and so on, in order, so the array position equals the
    // number in the brackets.
    return {engine::StoreKey(indexedKey(format, static_cast<std::int32_t>(Index)))...};
}

constexpr const char* kWeaponFormat = "weapondata[%i]";
constexpr const char* kNewWeaponFormat = "newweapondata[%i]";
constexpr int kSlotKeys = SaveData::kWeaponSlots;
// Covers the indices 0 to 32, one for each of the 33 weapon levels.
constexpr int kBookKeys = 33;

const std::array<engine::StoreKey, kSlotKeys>& weaponKeys() {
    static const auto keys = indexedKeys(kWeaponFormat, std::make_index_sequence<kSlotKeys>());
    return keys;
}
const std::array<engine::StoreKey, kBookKeys>& newWeaponKeys() {
    static const auto keys = indexedKeys(kNewWeaponFormat, std::make_index_sequence<kBookKeys>());
    return keys;
}

// The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
// Whatever lies outside the table reads as 0, the same answer as an entry without a price.
template <std::size_t N>
std::int32_t lookup(const std::array<std::int32_t, N>& table, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

std::int32_t SaveData::getsavemyhp() const { return get(keys().savemyhp); }
// Only the top is bounded here: nothing in this clamp stops a negative delta from taking the
// stamina below 0.
void SaveData::addsavemyhp(std::int32_t delta) { add(keys().savemyhp, delta, kAtMost99); }
std::int32_t SaveData::getsavemygold() const { return get(keys().savemygold); }
void SaveData::addsavemygold(std::int32_t delta) { add(keys().savemygold, delta, kGold); }
std::int32_t SaveData::getmarkethpfull() const { return get(keys().markethpfull); }
void SaveData::addmarkethpfull(std::int32_t delta) { add(keys().markethpfull, delta, kAtMost20); }
std::int32_t SaveData::getmarkethpspeed() const { return get(keys().markethpspeed); }
// The upgrade counts downwards, so purchases pass a negative delta and the bound is a floor.
void SaveData::addmarkethpspeed(std::int32_t delta) { add(keys().markethpspeed, delta, kAtLeast1); }
std::int32_t SaveData::getmarketmoneyup() const { return get(keys().marketmoneyup); }
void SaveData::addmarketmoneyup(std::int32_t delta) { add(keys().marketmoneyup, delta, kAtMost200); }
std::int32_t SaveData::getmarkethammer() const { return get(keys().markethammer); }
void SaveData::addmarkethammer(std::int32_t delta) { add(keys().markethammer, delta, kAtMost22); }

std::int32_t SaveData::getweapondata(std::int32_t slot) const {
    // Slot -1, for example, skips the array and goes to the key "weapondata[-1]", so a wrong index
    // never touches a real slot.
    if (slot >= 0 && slot < kSlotKeys) return get(weaponKeys()[static_cast<std::size_t>(slot)]);
    return get(indexedKey(kWeaponFormat, slot));
}
std::array<std::int32_t, SaveData::kWeaponSlots> SaveData::getallweapondata() const {
    // The forge reads the whole row several times a frame, and most frames write nothing: while
    // the store's values stay as they were, the row read last is the row. One row a thread, as
    // the host's thread reads the store too.
    struct Row {
        std::uint64_t state = 0;  // no store's values are ever in state 0
        std::array<std::int32_t, kWeaponSlots> slots{};
    };
    // A thread's first call finds state 0 here, which matches no store, and therefore reads the
    // slots.
    thread_local Row row;
    const engine::UserDefault* const values = store();
    // The state is taken before the values. If another thread writes in between, the row is filed
    // under the older number and the next call reads again; taken afterwards, the number could
    // mark old values as current.
    const std::uint64_t state = values->valuesState();
    if (state != row.state) {
        values->getIntegersForKeys(weaponKeys(), row.slots);
        row.state = state;
    }
    // Returned as a copy, so a caller may change its array without disturbing the kept row, and
    // must use setweapondata() to change the board.
    return row.slots;
}
void SaveData::setweapondata(std::int32_t slot, std::int32_t value) {
    // A write always goes to the store and leaves the kept row alone; getallweapondata() notices
    // it by the changed state.
    if (slot >= 0 && slot < kSlotKeys) return set(weaponKeys()[static_cast<std::size_t>(slot)], value);
    set(indexedKey(kWeaponFormat, slot), value);
}
std::int32_t SaveData::getnewweapondata(std::int32_t index) const {
    if (index >= 0 && index < kBookKeys) return get(newWeaponKeys()[static_cast<std::size_t>(index)]);
    return get(indexedKey(kNewWeaponFormat, index));
}
void SaveData::setnewweapondata(std::int32_t index, std::int32_t value) {
    if (index >= 0 && index < kBookKeys) return set(newWeaponKeys()[static_cast<std::size_t>(index)], value);
    set(indexedKey(kNewWeaponFormat, index), value);
}

std::int32_t SaveData::getredreset() const { return get(keys().redreset); }
void SaveData::setredreset(std::int32_t value) { set(keys().redreset, value); }
std::int32_t SaveData::getbookweapon() const { return get(keys().bookweapon); }
void SaveData::setbookweapon(std::int32_t value) { set(keys().bookweapon, value); }
std::int32_t SaveData::gethammernew() const { return get(keys().hammernew); }
void SaveData::sethammernew(std::int32_t value) { set(keys().hammernew, value); }
std::int32_t SaveData::getgoldnew() const { return get(keys().goldnew); }
void SaveData::setgoldnew(std::int32_t value) { set(keys().goldnew, value); }
std::int32_t SaveData::getbonustime() const { return get(keys().bonustime); }
// Bonuses add up to the cap: 300 seconds on top of 800 give 999, not 1100.
void SaveData::addbonustime(std::int32_t delta) { add(keys().bonustime, delta, kAtMost999); }
std::int32_t SaveData::getbonustimecnt() const { return get(keys().bonustimecnt); }
void SaveData::setbonustimecnt(std::int32_t value) { set(keys().bonustimecnt, value); }
std::int32_t SaveData::getbonuswhat() const { return get(keys().bonuswhat); }
void SaveData::setbonuswhat(std::int32_t value) { set(keys().bonuswhat, value); }
std::int32_t SaveData::getbonustutorial() const { return get(keys().bonustutorial); }
void SaveData::setbonustutorial(std::int32_t value) { set(keys().bonustutorial, value); }
std::int32_t SaveData::getmarketbonuscnt() const { return get(keys().marketbonuscnt); }
void SaveData::setmarketbonuscnt(std::int32_t value) { set(keys().marketbonuscnt, value); }
std::int32_t SaveData::getstoryonoff() const { return get(keys().storyonoff); }
void SaveData::setstoryonoff(std::int32_t value) { set(keys().storyonoff, value); }
std::int32_t SaveData::getavgolddelay() const { return get(keys().avgolddelay); }
void SaveData::addavgolddelay(std::int32_t delta) { add(keys().avgolddelay, delta, kNoClamp); }
std::int32_t SaveData::getbonusdelay() const { return get(keys().bonusdelay); }
void SaveData::addbonusdelay(std::int32_t delta) { add(keys().bonusdelay, delta, kNoClamp); }
std::int32_t SaveData::getavgoldonoff() const { return get(keys().avgoldonoff); }
void SaveData::setavgoldonoff(std::int32_t value) { set(keys().avgoldonoff, value); }
std::int32_t SaveData::geteffectsoundonoff() const { return get(keys().effectsoundonoff); }
void SaveData::seteffectsoundonoff(std::int32_t value) { set(keys().effectsoundonoff, value); }
std::int32_t SaveData::getbackgroundsoundonoff() const { return get(keys().backgroundsoundonoff); }
void SaveData::setbackgroundsoundonoff(std::int32_t value) { set(keys().backgroundsoundonoff, value); }
std::int32_t SaveData::getwarningonoff() const { return get(keys().warningonoff); }
void SaveData::setwarningonoff(std::int32_t value) { set(keys().warningonoff, value); }
std::int32_t SaveData::gettutorialcnt() const { return get(keys().tutorialcnt); }
void SaveData::settutorialcnt(std::int32_t value) { set(keys().tutorialcnt, value); }
std::int32_t SaveData::getwhatads() const { return get(keys().whatads); }
void SaveData::setwhatads(std::int32_t value) { set(keys().whatads, value); }
// Compares and clears in one step, so of two callers claiming the same offer only one gets true; a
// read followed by a separate write could let both collect it. An `offer` of 0 means none in
// progress and should not be passed, as it would match exactly then.
bool SaveData::takewhatads(std::int32_t offer) {
    return store()->compareAndSetIntegerForKey("whatads", offer, 0);
}
std::int32_t SaveData::getadsSceneonoff() const { return get(keys().adsSceneonoff); }
void SaveData::setadsSceneonoff(std::int32_t value) { set(keys().adsSceneonoff, value); }
std::int32_t SaveData::getnowadsvalue() const { return get(keys().nowadsvalue); }
void SaveData::setnowadsvalue(std::int32_t value) { set(keys().nowadsvalue, value); }
std::int32_t SaveData::getfullhponoff() const { return get(keys().fullhponoff); }
void SaveData::setfullhponoff(std::int32_t value) { set(keys().fullhponoff, value); }
std::int32_t SaveData::getnewhammerred() const { return get(keys().newhammerred); }
void SaveData::setnewhammerred(std::int32_t value) { set(keys().newhammerred, value); }
std::int32_t SaveData::getbackbuttoncnt() const { return get(keys().backbuttoncnt); }
void SaveData::addbackbuttoncnt(std::int32_t delta) { add(keys().backbuttoncnt, delta, kNoClamp); }
// The lock is changed by unclamped adding, so a stored value can lie outside 0 to `longest`. Such
// a value is dropped to 0 and not cut to the limit: with `longest` 10, a lock of 10 stays, while
// 11 and -1 become 0.
void SaveData::settleBackKeyLock(std::int32_t longest) {
    const std::int32_t lock = getbackbuttoncnt();
    if (lock < 0 || lock > longest) set(keys().backbuttoncnt, 0);
}
std::int32_t SaveData::getsavefulladscnt() const { return get(keys().savefulladscnt); }
void SaveData::addsavefulladscnt(std::int32_t delta) { add(keys().savefulladscnt, delta, kNoClamp); }

std::int32_t SaveData::getgoldLv(std::int32_t level) const {
    // Indexed by the weapon level itself, with 0 for an empty slot. Level 32 has the highest
    // amount, 200000, and the top level 33 has none. Inside this function the name hides the gold
    // clamp of the same name.
    static constexpr std::array<std::int32_t, 34> kGold = {
        0,      100,    200,    300,    500,    800,    1300,   2000,   3000,   4500,   6500,  9000,
        12000,  15000,  20000,  25000,  30000,  35000,  40000,  45000,  50000,  60000,  70000, 80000,
        90000,  100000, 110000, 120000, 130000, 140000, 150000, 170000, 200000, 0};
    return lookup(kGold, level);
}

std::int32_t SaveData::getmarketprice1(std::int32_t step) const {
    // Indexed by seconds per stamina point, 3..10; 2 is the complete upgrade.
    static constexpr std::array<std::int32_t, 11> kPrice = {
        0, 0, 0, 20000000, 5000000, 500000, 70000, 10000, 3000, 1000, 300};
    // The price climbs as the seconds fall: the step from 10 costs 300 and the last one, from 3 to
    // 2, costs 20000000.
    return lookup(kPrice, step);
}

std::int32_t SaveData::getmarketprice2(std::int32_t step) const {
    // Indexed by the present maximum, which starts at 5: going from 5 to 6 costs 1000 and from 14
    // to 15 costs 1000000. A maximum of 15 lies past the table and so reads as 0.
    static constexpr std::array<std::int32_t, 15> kPrice = {
        0, 0, 0, 0, 0, 1000, 2000, 3000, 10000, 30000, 100000, 200000, 350000, 500000, 1000000};
    return lookup(kPrice, step);
}

std::int32_t SaveData::getmarketprice3(std::int32_t step) const {
    // 10 percent a step up to 100, then 20 percent a step; any other percentage has no price.
    if (step < 0 || step > 180) return 0;
    // 100 still belongs to this table, at index 10, though the step bought from there is the first
    // one of 20 percent.
    if (step <= 100) {
        static constexpr std::array<std::int32_t, 11> kTens = {
            1500, 3000, 5000, 7000, 10000, 20000, 35000, 55000, 85000, 130000, 200000};
        return step % 10 == 0 ? kTens[static_cast<std::size_t>(step / 10)] : 0;
    }
    static constexpr std::array<std::int32_t, 4> kTwenties = {400000, 600000, 800000, 1000000};
    // No multiple of 20 lies between 101 and 119, so the index cannot go negative; 120 gives 0 and
    // 180, the highest value let in above, gives 3. A value such as 130 has no price.
    return step % 20 == 0 ? kTwenties[static_cast<std::size_t>((step - 120) / 20)] : 0;
}

std::int32_t SaveData::getmarketprice4(std::int32_t step) const {
    // Indexed by the present hammer level: level 1 pays 100000 and level 21 pays 300000000 for the
    // last step. The entry for 22, the cap, is one more than the most gold a player can hold.
    static constexpr std::array<std::int32_t, 23> kPrice = {
        0,         100000,    300000,    700000,    1200000,   2000000,   3500000,  7000000,
        15000000,  30000000,  10000000,  40000000,  100000000, 120000000, 140000000, 170000000,
        200000000, 220000000, 240000000, 260000000, 280000000, 300000000, 1000000000};
    return lookup(kPrice, step);
}

void SaveData::writeFirstStartValues() {
    // Three keys that nothing reads any more; a first start still writes them, so every save holds them.
    set(keys().easter1, 0);
    set(keys().easter2, 0);
    set(keys().easter3, 0);
    setnewhammerred(0);
    setfullhponoff(0);
    setavgoldonoff(0);
    setbonustutorial(0);
    // These four add to what is stored, so they give 5, 5, 10 and 1 only on an empty store. Run a
    // second time, the speed would become 20 seconds, a value for which getmarketprice1() has no
    // price.
    addmarkethpfull(5);
    addsavemyhp(5);
    addmarkethpspeed(10);
    addmarkethammer(1);
    setstoryonoff(1);
    seteffectsoundonoff(1);
    setwarningonoff(1);
    // Starts the tutorial at its first step, making two weapons, which relies on the board being
    // emptied below.
    settutorialcnt(1);
    for (std::int32_t slot = 0; slot < kSlotKeys; ++slot) setweapondata(slot, 0);
}
