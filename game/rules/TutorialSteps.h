#pragma once

#include <cstdint>

// The first run's tutorial: the steps of "tutorialcnt" that end by themselves on the board, in
// the order the forge's tick checks them each frame. Step 4 ends in the market, which writes 5.

inline constexpr std::int32_t kTutorialOver = 100;
inline constexpr std::int32_t kTutorialMarketStep = 4;  // buy stamina speed; the market then writes 5

// Besides its message, a step may show the pointing hand.
enum class TutorialHand {
    None,
    PointAtMarket,  // step 4: the hand blinks over the market button
    TakeAway,       // step 5: on its first frame the hand goes and the message changes
};

struct TutorialStep {
    std::int32_t step;
    std::int32_t weaponLevel;  // ends once at least `weapons` slots hold this level (0: not so)
    std::int32_t weapons;
    std::int32_t frames;       // timed: ends when its timer reaches this (0: not timed)
    bool resetsTimer;
    TutorialHand hand;
    std::int32_t next;
};

inline constexpr TutorialStep kTutorialSteps[] = {
    {1, 1, 2, 0, false, TutorialHand::None, 2},          // make two weapons
    {2, 2, 1, 0, false, TutorialHand::None, 3},          // merge them
    {3, 0, 0, 450, true, TutorialHand::None, 4},         // read the message
    {4, 0, 0, 0, false, TutorialHand::PointAtMarket, 4},  // buy stamina speed in the market
    {5, 0, 0, 200, true, TutorialHand::TakeAway, 6},     // read the message
    {6, 0, 0, 200, false, TutorialHand::None, kTutorialOver},
};

// Whether a step ends on this frame, given how many slots hold its weapon level and its timer
// (already counted for this frame).
bool tutorialStepEnds(const TutorialStep& step, std::int32_t weaponsOfItsLevel, std::int32_t timer);

// The pointing hand's picture for its frame counter: the first picture on 1, the second on 11
// (when the counter goes back to -10), nullptr on the frames between.
const char* tutorialHandPicture(std::int32_t frame);
inline constexpr std::int32_t kTutorialHandTurn = 11;
inline constexpr std::int32_t kTutorialHandRestart = -10;
