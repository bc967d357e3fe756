/*
 * Turns the runner's JSON dumps into facts a scenario can assert on, and plays merges on the
 * board. Pictures and positions come from the forge node of a tree dump, slot counts from a store
 * dump. A merge needs both: the tree says where to drag, the store tells whether it worked. At the
 * end a play's transcript can be run again as a script and the two outputs compared.
 */
#include "ForgePlay.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

namespace simtest {

using nlohmann::json;

int weaponLevel(const std::string& image) {
    const std::string prefix = "ingameweapon/weapon";
    const std::string suffix = ".png";
    // The length test leaves room for at least one digit and keeps the subtraction below from
    // wrapping.
    if (image.size() <= prefix.size() + suffix.size() || image.rfind(prefix, 0) != 0 ||
        image.compare(image.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string digits = image.substr(prefix.size(), image.size() - prefix.size() - suffix.size());
    // Two digits at most: "weapon12.png" gives 12, "weapon100.png" gives 0.
    if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}

std::vector<Weapon> weaponsOnBoard(const json& scenes) {
    std::vector<Weapon> weapons;
    const json* const forge = findNode(scenes, "GameScene");
    if (forge == nullptr) return weapons;
    for (const json& child : forge->at("children")) {
        if (!child["image"].is_string()) continue;
        const int level = weaponLevel(child["image"].get<std::string>());
        if (level > 0 && child["visible"] == true) {
            weapons.push_back({level, child["pos"][0].dump(), child["pos"][1].dump()});
        }
    }
    return weapons;
}

// Compares the raw stored value, so 10000 counts hammers at work.
int slotsHolding(const json& store, int value) {
    int count = 0;
    for (int slot = 0; slot < 30; ++slot) {
        count += storeValue(store, "weapondata[" + std::to_string(slot) + "]") == value ? 1 : 0;
    }
    return count;
}

void mergeTwo(Play& play, int level) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::vector<Weapon> weapons = weaponsOnBoard(play.dumpTree());
        std::erase_if(weapons, [&](const Weapon& w) { return w.level != level; });
        ASSERT_GE(weapons.size(), 2u) << "two weapons of level " << level << " on the board";
        const int before = slotsHolding(play.dumpStore(), level);
        // Three matches are tried as 0 on 1, 1 on 2, 2 on 0; two matches swap roles each time.
        const Weapon& held = weapons[static_cast<std::size_t>(attempt) % weapons.size()];
        const Weapon& target = weapons[static_cast<std::size_t>(attempt + 1) % weapons.size()];
        play.run("down " + held.x + " " + held.y + "\nmove " + held.x + " " + target.y + "\nmove " + target.x +
                 " " + target.y + "\nup " + target.x + " " + target.y + "\n");
        // A merge takes exactly two weapons from this level; any other count means another try.
        if (slotsHolding(play.dumpStore(), level) == before - 2) return;
    }
    FAIL() << "no two weapons of level " << level << " merged";
}

bool isOnTop(const json& scenes, const std::string& type) {
    return !scenes.empty() && findNode(scenes.back(), type) != nullptr;
}

// The pointer leads into `scenes`, so keep that dump alive and unchanged while using it.
const json* forgeSprite(const json& scenes, const std::string& image) {
    const json* const forge = findNode(scenes, "GameScene");
    if (forge == nullptr) return nullptr;
    for (const json& child : forge->at("children")) {
        if (child["image"] == image) return &child;
    }
    return nullptr;
}

// Events must match whole: one with an extra field is not found.
bool logHas(const json& log, const json& event) { return std::find(log.begin(), log.end(), event) != log.end(); }

void replayThroughTheProgram(const Play& play, const std::string& name) {
    const std::string path = std::string(SIM_SCENARIO_DIR) + "/" + name + ".sim";
    {
        // The block closes the stream, so the script is completely written before the program
        // reads it.
        std::ofstream script(path);
        script << "# ironvale-sim";
        for (const std::string& arg : play.optionArgs()) script << ' ' << arg;
        script << ' ' << name << ".sim\n" << play.transcript();
    }
    std::vector<std::string> args = play.optionArgs();
    args.push_back(path);
    const Result replay = runProgram(args);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, play.output()) << "the program ran " << path << " differently";
}

}  // namespace simtest
