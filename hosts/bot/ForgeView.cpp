/*
 * Takes a snapshot of the running game for the bot: the numbers come from the saved data, the
 * weapons and covering screens from the director's scene stack. The forge is looked for in the
 * bottom scene, and a scene above it counts as covering it. What was found among the forge's
 * children is kept from one call to the next, while the weapons' positions are read anew.
 */
#include "ForgeView.h"

#include <cstring>

#include "ForgeChildren.h"
#include "ScreenKinds.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

namespace bot {

namespace {

constexpr std::int32_t kTopLevel = 33;

// Searches the scene's direct children by type name and gives null for a missing scene as well as
// for one without a forge.
const engine::Node* forgeLayer(const engine::Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (std::strcmp(child->typeName(), "GameScene") == 0) return child;
    }
    return nullptr;
}

// The scene must not be null here. The fallback name keeps pushedScene from staying empty when the
// pushed scene has no known screen in it.
std::string screenOf(const engine::Scene* scene) {
    for (const engine::Node* child : scene->getChildren()) {
        if (isGameScreen(*child)) return child->typeName();
    }
    return "Scene";
}

// Counts up from what the view holds, so it expects a fresh one. Slots of 0, 3, 12 and 40 give one
// empty slot and a best level of 12, since 40 is outside the range of levels.
void readStore(ForgeView& view) {
    const SaveData save;
    view.stamina = save.getsavemyhp();
    view.gold = save.getsavemygold();
    view.bonusState = save.getbonustimecnt();
    for (const std::int32_t value : save.getallweapondata()) {
        if (value == 0) ++view.emptySlots;
        if (value >= 1 && value <= kTopLevel && value > view.bestLevel) view.bestLevel = value;
    }
}

// The bot looks every few frames, and most looks find the forge's few hundred children as the
// last look left them: walking them again is what a look would cost.
ForgeChildren& keptChildren() {
    // One copy a process, built at the first look; a run in a forked child has its own.
    static ForgeChildren kept;
    return kept;
}

}  // namespace

ForgeView lookAtForge() {
    ForgeView view;
    readStore(view);
    const engine::Director* const director = engine::Director::getInstance();
    const std::vector<engine::Scene*>& stack = director->getSceneStack();
    const engine::Node* const forge = stack.empty() ? nullptr : forgeLayer(stack.front());
    if (forge == nullptr || director->isEnded()) {
        // The numbers from the store are already filled in at this point; the weapons, popup and
        // pushed screen stay empty.
        view.forgeMissing = true;
        return view;
    }
    if (stack.size() > 1) view.pushedScene = screenOf(stack.back());
    ForgeChildren& children = keptChildren();
    // Must come before popup() and weapons() are read, which return what the latest look found.
    children.lookAt(*forge);
    view.popup = children.popup();
    view.weapons.reserve(SaveData::kWeaponSlots);  // one allocation a look, the bot looks often
    for (const ForgeChildren::Weapon& weapon : children.weapons()) {
        view.weapons.push_back({weapon.level, weapon.picture->getPositionX(), weapon.picture->getPositionY()});
    }
    return view;
}

}  // namespace bot
