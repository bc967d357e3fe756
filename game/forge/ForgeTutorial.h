#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "forge/ForgeBoard.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class SaveData;

// The first run's tutorial on the forge: its message, the locks over the top buttons and the hand
// that points at the market. The nodes exist only when the forge was built during the tutorial.
class ForgeTutorial {
public:
    engine::Sprite* message = nullptr;
    engine::Sprite* hand = nullptr;
    std::array<engine::Sprite*, 3> locks{};  // over the market, book and settings buttons
    std::int32_t handFrames = 0;
    std::int32_t timer = 0;  // frames of the timed steps

    // The hand, the message, then the locks.
    void build(engine::Node* parent);
    // Shows a step's message and locks; true when the red markers are to be worked out again.
    bool show(std::int32_t step);
    // A frame of the steps: each reads the step afresh, so a step finished above is already
    // handled below. `stepShown` shows the step whenever it changes.
    void tick(SaveData& savedata, const SlotValues& values, const std::function<void()>& stepShown);

private:
    void pointAtMarket();
};
