/*
 * Decides when a tutorial step ends, testing weapons before time, and picks the hand's picture. A
 * step with neither condition, like 4, never ends here.
 */
#include "rules/TutorialSteps.h"

bool tutorialStepEnds(const TutorialStep& step, std::int32_t weaponsOfItsLevel, std::int32_t timer) {
    if (step.weaponLevel > 0) return weaponsOfItsLevel >= step.weapons;
    if (step.frames > 0) return timer == step.frames;
    return false;
}

const char* tutorialHandPicture(std::int32_t frame) {
    if (frame == 1) return "intro/tutorialclick1.png";
    if (frame == kTutorialHandTurn) return "intro/tutorialclick2.png";
    return nullptr;
}
