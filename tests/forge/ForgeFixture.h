#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "GameSceneInspector.h"
#include "TestWorld.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "forge/GameScene.h"

// A forge scene in a headless world. Store keys are set before start(); by default the game is
// one whose tutorial is over, so that a test meets only what it sets up itself.
class ForgeTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    GameScene* forge = nullptr;

    void playedGame() {
        world.set("markethpfull", 5);
        world.set("savemyhp", 5);
        world.set("markethpspeed", 10);
        world.set("markethammer", 1);
        world.set("storyonoff", 1);
        world.set("effectsoundonoff", 1);
        world.set("warningonoff", 1);
        world.set("tutorialcnt", 100);
    }

    void slots(std::initializer_list<std::pair<int, std::int32_t>> contents) {
        for (const auto& [slot, value] : contents) world.set(slotKey(slot), value);
    }

    static std::string slotKey(int slot) { return "weapondata[" + std::to_string(slot) + "]"; }
    static std::string bookKey(int index) { return "newweapondata[" + std::to_string(index) + "]"; }

    GameScene* start() {
        engine::Scene* const scene = GameScene::createScene();
        if (scene == nullptr) return nullptr;
        world.run(scene);
        forge = static_cast<GameScene*>(scene->getChildren().front());
        return forge;
    }

    GameSceneInspector board() const { return GameSceneInspector{*forge}; }

    // Drags slot `from`'s weapon onto slot `to`'s weapon and lets go there.
    void dropOn(int from, int to) {
        const TouchRect a = board().rect(from);
        const TouchRect b = board().rect(to);
        world.drag(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                   static_cast<float>(b.y));
    }

    bool forgeIsRunning() const { return forge != nullptr && forge->isRunning(); }
};
