#include "forge/ForgeLayout.h"

#include "text/Localized.h"
#include "engine/Sprite.h"
#include "forge/DigitLayout.h"

engine::Sprite* addLayoutNode(engine::Node* parent, const NodeLayout& node) {
    engine::Sprite* const sprite =
        node.picture == nullptr
            ? engine::Sprite::create()
            : engine::Sprite::create(node.localized ? localized::image(node.picture) : std::string(node.picture));
    parent->addChild(sprite, node.z);
    sprite->setAnchorPoint(node.anchor);
    sprite->setPosition(node.position);
    sprite->setVisible(node.shown);
    return sprite;
}

namespace forgelayout {

NodeLayout goldDigit(int index) {
    return {nullptr, false, kCentre, {goldDigitX(index), kGoldDigitY}, 200 + index, true};
}

NodeLayout risingGold(int element) { return {"number/getgold.png", false, kCentre, {0, 0}, 120 - element, false}; }

NodeLayout bonusDigit(int index) {
    return {nullptr, false, kCentre, {bonusDigitX(index), kBonusDigitY}, 203 - index, true};
}

}  // namespace forgelayout
