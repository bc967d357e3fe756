/*
 * Drives the first run's tutorial from a table of step rules and the step number kept in the
 * store. Each frame, tick runs the rule of the stored step: it counts frames, moves the hand,
 * counts weapons of the wanted level and, when the step ends, stores the next one and calls back.
 * The callback is expected to reach show, which redraws message and locks for the stored step. If
 * build was not called, the node pointers stay null and show does nothing.
 */
#include "forge/ForgeTutorial.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "forge/ForgeLayout.h"
#include "forge/ForgeRules.h"
#include "rules/TutorialSteps.h"
#include "state/SaveData.h"
#include "text/Localized.h"
#include "ui/NodeLayout.h"
#include "ui/PictureNames.h"

void ForgeTutorial::build(engine::Node* parent) {
    hand = addLayoutNode(parent, forgelayout::kTutorialHand);
    message = addLayoutNode(parent, forgelayout::kTutorialMessage);
    for (std::size_t i = 0; i < locks.size(); ++i) locks[i] = addLayoutNode(parent, forgelayout::kLocks[i]);
}

bool ForgeTutorial::show(std::int32_t step) {
    // The locks are built together with the message, so this one check covers them too.
    if (message == nullptr) return false;
    for (engine::Sprite* const lock : locks) lock->setVisible(true);
    if (step >= 1 && step <= 6) {
        message->setImage(localized::image(numbered("ingame/tutorial%i.png", step)));
        if (step >= kTutorialMarketStep) locks[0]->setVisible(false);  // the market opens from here
        // True on the market step itself, not on later ones, and again when the tutorial is over:
        // the caller then redraws the red markers.
        return step == kTutorialMarketStep;
    }
    if (step != kTutorialOver) return false;
    message->setVisible(false);
    for (engine::Sprite* const lock : locks) lock->setVisible(false);
    return true;
}

void ForgeTutorial::tick(SaveData& savedata, const SlotValues& values, const std::function<void()>& stepShown) {
    for (const TutorialStep& rule : kTutorialSteps) {
        // The step is read from the store for each rule, so a rule further down the table can take
        // over in the same frame.
        if (savedata.gettutorialcnt() != rule.step) continue;
        if (rule.frames > 0) countFrame(timer);
        if (rule.hand == TutorialHand::PointAtMarket) pointAtMarket();
        // The timer is 1 on the first counted frame, so the hand goes and the step is shown once,
        // not on each frame of the step.
        if (rule.hand == TutorialHand::TakeAway && timer == 1) {
            if (hand != nullptr) hand->setVisible(false);
            stepShown();
        }
        const auto weapons =
            rule.weaponLevel > 0 ? static_cast<std::int32_t>(std::count(values.begin(), values.end(), rule.weaponLevel)) : 0;
        if (!tutorialStepEnds(rule, weapons, timer)) continue;
        // Without the reset a following timed step would start from the old count and miss its
        // first frame.
        if (rule.resetsTimer) timer = 0;
        // Stored before the callback, since the forge's callback reads the step from the store.
        savedata.settutorialcnt(rule.next);
        stepShown();
    }
}

void ForgeTutorial::pointAtMarket() {
    ++handFrames;
    const char* const picture = tutorialHandPicture(handFrames);
    if (picture != nullptr && hand != nullptr) {
        hand->setImage(localized::image(picture));
        // The node was built with a centred anchor; the pointing pictures hang from their upper
        // left corner.
        hand->setAnchorPoint(forgelayout::kUpperLeft);
    }
    // Jumping back makes the hand's pictures repeat without the count growing on.
    if (handFrames == kTutorialHandTurn) handFrames = kTutorialHandRestart;
}
