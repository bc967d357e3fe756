#include "ForgeChildren.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "ScreenKinds.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TreeState.h"
#include "rules/Board.h"

namespace bot {

namespace {

constexpr std::string_view kWeaponPicture = "ingameweapon/weapon";

// "ingameweapon/weapon12.png" shows a level-12 weapon; any other picture is no weapon.
std::int32_t levelShown(const std::string& image) {
    const std::string_view name(image);
    if (name.substr(0, kWeaponPicture.size()) != kWeaponPicture) return 0;
    const std::string_view rest = name.substr(kWeaponPicture.size());
    std::int32_t level = 0;
    const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
    if (error != std::errc() || std::string_view(stop, rest.data() + rest.size() - stop) != ".png") return 0;
    return level >= 1 && level <= kTopWeaponLevel ? level : 0;
}

// The weapon a child shows: a visible sprite with a weapon's picture.
std::int32_t weaponLevelOf(const engine::Node& child) {
    if (!isSprite(child) || !child.isVisible()) return 0;
    return levelShown(static_cast<const engine::Sprite&>(child).getImage());
}

}  // namespace

void ForgeChildren::lookAt(const engine::Node& forge) {
    const std::uint64_t state = engine::TreeState::now();
    if (forge_ == &forge && treeState_ == state) return;
    // Children found in a tree whose shape has not changed since are all alive still.
    if (forge_ == &forge && engine::TreeState::looksChangedSince(treeState_, changed_)) {
        lookAgainAt(changed_);
    } else {
        findAll(forge);
    }
    forge_ = &forge;
    treeState_ = state;
}

void ForgeChildren::findAll(const engine::Node& forge) {
    const std::vector<engine::Node*>& children = forge.getChildren();
    children_.assign(children.begin(), children.end());
    levels_.assign(children_.size(), 0);
    popup_.clear();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const engine::Node& child = *children_[i];
        if (isSprite(child)) {
            levels_[i] = weaponLevelOf(child);
        } else if (isGameScreen(child)) {
            popup_ = child.typeName();  // children are in drawing order: the last popup is on top
        }
    }
    collectWeapons();
}

// A popup is told by its class, which no change of looks alters: only the levels can change.
void ForgeChildren::lookAgainAt(const std::vector<const engine::Node*>& changed) {
    bool moved = false;
    for (const engine::Node* const node : changed) {
        // A search of the few hundred addresses, which touches no node: cheaper for the few
        // changes between two looks than keeping an index through every look of the whole forge.
        const auto found = std::find(children_.begin(), children_.end(), node);
        if (found == children_.end()) continue;  // not the forge's child
        std::int32_t& kept = levels_[static_cast<std::size_t>(found - children_.begin())];
        const std::int32_t level = weaponLevelOf(*node);
        if (kept == level) continue;
        kept = level;
        moved = true;
    }
    if (moved) collectWeapons();
}

void ForgeChildren::collectWeapons() {
    weapons_.clear();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (levels_[i] > 0) weapons_.push_back({children_[i], levels_[i]});
    }
}

}  // namespace bot
