#include "ForgeView.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TreeState.h"
#include "state/SaveData.h"

namespace bot {

namespace {

constexpr std::int32_t kTopLevel = 33;
constexpr std::string_view kWeaponPicture = "ingameweapon/weapon";

// "ingameweapon/weapon12.png" shows a level-12 weapon; any other picture is no weapon.
std::int32_t levelShown(const std::string& image) {
    const std::string_view name(image);
    if (name.substr(0, kWeaponPicture.size()) != kWeaponPicture) return 0;
    const std::string_view rest = name.substr(kWeaponPicture.size());
    std::int32_t level = 0;
    const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
    if (error != std::errc() || std::string_view(stop, rest.data() + rest.size() - stop) != ".png") return 0;
    return level >= 1 && level <= kTopLevel ? level : 0;
}

// The node's own class is Sprite (the one class named "Sprite"): a type compare, since most of
// the forge's hundreds of children are sprites and the bot looks every few frames.
bool isSprite(const engine::Node& node) { return typeid(node) == typeid(engine::Sprite); }

// The game's own layers name their class; the engine's nodes name their kind.
bool isGameScreen(const engine::Node& node) {
    const char* const type = node.typeName();
    return !isSprite(node) && std::strcmp(type, "Node") != 0 && std::strcmp(type, "Layer") != 0 &&
           std::strcmp(type, "Scene") != 0 && std::strcmp(type, "ScrollView") != 0;
}

const engine::Node* forgeLayer(const engine::Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (std::strcmp(child->typeName(), "GameScene") == 0) return child;
    }
    return nullptr;
}

std::string screenOf(const engine::Scene* scene) {
    for (const engine::Node* child : scene->getChildren()) {
        if (isGameScreen(*child)) return child->typeName();
    }
    return "Scene";
}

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

// What a look found among the forge's children, kept while the trees stay as they were: the
// weapons' pictures in drawing order with the level each shows, and the topmost popup. Only the
// weapons' positions change without a new tree state (a dragged weapon moves every frame).
struct ForgeChildren {
    const engine::Node* forge = nullptr;
    std::uint64_t treeState = 0;
    struct Weapon {
        const engine::Node* picture;
        std::int32_t level;
    };
    std::vector<Weapon> weapons;
    std::string popup;
};

void findChildren(const engine::Node& forge, ForgeChildren& found) {
    found.weapons.clear();
    found.popup.clear();
    for (const engine::Node* child : forge.getChildren()) {
        if (!isSprite(*child)) {
            // Children are in drawing order: the last popup is the one on top.
            if (isGameScreen(*child)) found.popup = child->typeName();
            continue;
        }
        if (!child->isVisible()) continue;
        const std::int32_t level = levelShown(static_cast<const engine::Sprite*>(child)->getImage());
        if (level > 0) found.weapons.push_back({child, level});
    }
}

// The bot looks every few frames, and most looks find the forge's few hundred children as the
// last look left them: walking them again is what a look would cost.
const ForgeChildren& childrenOf(const engine::Node& forge) {
    static ForgeChildren kept;
    const std::uint64_t state = engine::TreeState::now();
    if (kept.forge != &forge || kept.treeState != state) {
        findChildren(forge, kept);
        kept.forge = &forge;
        kept.treeState = state;
    }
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
        view.forgeMissing = true;
        return view;
    }
    if (stack.size() > 1) view.pushedScene = screenOf(stack.back());
    const ForgeChildren& children = childrenOf(*forge);
    view.popup = children.popup;
    view.weapons.reserve(SaveData::kWeaponSlots);  // one allocation a look, the bot looks often
    for (const ForgeChildren::Weapon& weapon : children.weapons) {
        view.weapons.push_back({weapon.level, weapon.picture->getPositionX(), weapon.picture->getPositionY()});
    }
    return view;
}

}  // namespace bot
