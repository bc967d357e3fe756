// The demo that scripts/play.sh plays on a machine without a display shows a first game: the
// logo, the title, the story and the forge, where weapons are made and merged up to level 3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForgePlay.h"
#include "SimHarness.h"

namespace {

// The game's own screen that lies on top in a scene-tree dump (the last one drawn).
std::string topScreen(const nlohmann::json& node) {
    std::string top;
    if (node.is_array()) {
        for (const nlohmann::json& scene : node) {
            const std::string inScene = topScreen(scene);
            if (!inScene.empty()) top = inScene;
        }
        return top;
    }
    const std::string type = node.value("type", "");
    if (type != "Scene" && type != "Sprite" && type != "Layer" && type != "ScrollView") top = type;
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
        const std::string inner = topScreen(child);
        if (!inner.empty()) top = inner;
    }
    return top;
}

TEST(Demo, PlaysFromTheLogoThroughTheStoryToAForgedLevelThreeWeapon) {
    const simtest::Result result = simtest::runProgram({"--start", "app", "--time", "1000000", IRONVALE_DEMO_SCRIPT});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> screens;
    nlohmann::json store;
    for (const nlohmann::json& dump : result.dumps()) {
        if (dump.contains("store")) store = dump.at("store");
        if (!dump.contains("scenes")) continue;
        const std::string top = topScreen(dump.at("scenes"));
        if (screens.empty() || screens.back() != top) screens.push_back(top);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"LogoScene", "IntroScene", "StoryScene", "GameScene", "NewWeaponPopup",
                                                 "GameScene"}));
    EXPECT_EQ(simtest::slotsHolding(store, 3), 1) << store.dump();
    EXPECT_EQ(simtest::storeValue(store, "newweaponlv"), 3);
    EXPECT_GT(simtest::storeValue(store, "savemygold"), 0);
}

}  // namespace
