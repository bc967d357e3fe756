#pragma once

#include <array>
#include <cstdint>

#include "engine/Layer.h"

// The save store: every lasting value of the game and every message one screen leaves for
// another is an integer in the engine's store. SaveData keeps nothing itself: every get reads the
// store (the row of weapon slots is kept only while the store's values have not changed), every
// set writes it at once, so any number of SaveData objects are interchangeable.
// The add functions take a delta, then clamp; an add is atomic against the host's callback thread.
// It also carries the economy tables that every screen shares.
class SaveData : public engine::Layer {
public:
    SaveData() = default;
    ~SaveData() override = default;

    std::int32_t getsavemyhp() const;
    void addsavemyhp(std::int32_t delta);  // at most 99
    std::int32_t getsavemygold() const;
    void addsavemygold(std::int32_t delta);  // 0 .. 999999999
    std::int32_t getmarkethpfull() const;
    void addmarkethpfull(std::int32_t delta);  // at most 20
    std::int32_t getmarkethpspeed() const;
    void addmarkethpspeed(std::int32_t delta);  // at least 1
    std::int32_t getmarketmoneyup() const;
    void addmarketmoneyup(std::int32_t delta);  // at most 200
    std::int32_t getmarkethammer() const;
    void addmarkethammer(std::int32_t delta);  // at most 22
    static constexpr int kWeaponSlots = 30;
    std::int32_t getweapondata(std::int32_t slot) const;
    std::array<std::int32_t, kWeaponSlots> getallweapondata() const;  // every slot, in one read
    void setweapondata(std::int32_t slot, std::int32_t value);
    std::int32_t getnewweapondata(std::int32_t index) const;
    void setnewweapondata(std::int32_t index, std::int32_t value);
    std::int32_t getredreset() const;
    void setredreset(std::int32_t value);
    std::int32_t getbookweapon() const;
    void setbookweapon(std::int32_t value);
    std::int32_t gethammernew() const;
    void sethammernew(std::int32_t value);
    std::int32_t getgoldnew() const;
    void setgoldnew(std::int32_t value);
    std::int32_t getbonustime() const;
    void addbonustime(std::int32_t delta);  // at most 999
    std::int32_t getbonustimecnt() const;
    void setbonustimecnt(std::int32_t value);
    std::int32_t getbonuswhat() const;
    void setbonuswhat(std::int32_t value);
    std::int32_t getbonustutorial() const;
    void setbonustutorial(std::int32_t value);
    std::int32_t getmarketbonuscnt() const;
    void setmarketbonuscnt(std::int32_t value);
    std::int32_t getstoryonoff() const;
    void setstoryonoff(std::int32_t value);
    std::int32_t getavgolddelay() const;
    void addavgolddelay(std::int32_t delta);  // no clamp
    std::int32_t getbonusdelay() const;
    void addbonusdelay(std::int32_t delta);  // no clamp
    std::int32_t getavgoldonoff() const;
    void setavgoldonoff(std::int32_t value);
    std::int32_t geteffectsoundonoff() const;
    void seteffectsoundonoff(std::int32_t value);
    std::int32_t getbackgroundsoundonoff() const;
    void setbackgroundsoundonoff(std::int32_t value);
    std::int32_t getwarningonoff() const;
    void setwarningonoff(std::int32_t value);
    std::int32_t gettutorialcnt() const;
    void settutorialcnt(std::int32_t value);
    std::int32_t getwhatads() const;
    void setwhatads(std::int32_t value);
    // Reads "whatads" and, when it holds offer, writes 0, in one atomic step: of any number of
    // threads taking the same offer exactly one gets true, so one advertisement pays once.
    bool takewhatads(std::int32_t offer);
    std::int32_t getadsSceneonoff() const;
    void setadsSceneonoff(std::int32_t value);
    std::int32_t getnowadsvalue() const;
    void setnowadsvalue(std::int32_t value);
    std::int32_t getfullhponoff() const;
    void setfullhponoff(std::int32_t value);
    std::int32_t getnewhammerred() const;
    void setnewhammerred(std::int32_t value);
    std::int32_t getbackbuttoncnt() const;
    void addbackbuttoncnt(std::int32_t delta);  // no clamp
    // A lock outside 0 .. `longest` (a damaged store's) is read back to 0, so the key works again.
    void settleBackKeyLock(std::int32_t longest);
    std::int32_t getsavefulladscnt() const;
    void addsavefulladscnt(std::int32_t delta);  // no clamp

    // Economy tables: gold paid for a finished weapon, and the price of each upgrade's next step.
    std::int32_t getgoldLv(std::int32_t level) const;
    std::int32_t getmarketprice1(std::int32_t step) const;  // stamina speed, by seconds now
    std::int32_t getmarketprice2(std::int32_t step) const;  // stamina maximum, by maximum now
    std::int32_t getmarketprice3(std::int32_t step) const;  // gold bonus, by percent now
    std::int32_t getmarketprice4(std::int32_t step) const;  // hammer, by hammer level now

    // The first-start values the forge writes when "markethpfull" reads 0.
    void writeFirstStartValues();
};
