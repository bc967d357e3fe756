#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace bot {

// What the bot's eye finds among the forge's children: the weapons' pictures in drawing order,
// with the level each shows, and the topmost popup. Kept from look to look while the trees keep
// their shape and looks; after a few changes of looks alone only the nodes changed are looked at
// again. Only positions change without a new tree state (a dragged weapon moves every frame), so
// they are read at every look, by whoever reads the weapons.
class ForgeChildren {
public:
    struct Weapon {
        const engine::Node* picture;
        std::int32_t level;
    };

    // Brings what was found up to date with the forge as it is now.
    void lookAt(const engine::Node& forge);

    const std::vector<Weapon>& weapons() const { return weapons_; }
    const std::string& popup() const { return popup_; }

private:
    void findAll(const engine::Node& forge);
    void lookAgainAt(const std::vector<const engine::Node*>& changed);
    void collectWeapons();

    const engine::Node* forge_ = nullptr;
    std::uint64_t treeState_ = 0;
    std::vector<const engine::Node*> children_;  // in drawing order
    std::vector<std::int32_t> levels_;           // the weapon level each child shows, 0 for none
    std::vector<const engine::Node*> changed_;
    std::vector<Weapon> weapons_;
    std::string popup_;
};

}  // namespace bot
