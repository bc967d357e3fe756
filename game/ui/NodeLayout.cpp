/*
 * Turns one layout entry into a sprite attached to its parent.
 */
#include "ui/NodeLayout.h"

#include <string>

#include "engine/Sprite.h"
#include "text/Localized.h"

engine::Sprite* addLayoutNode(engine::Node* parent, const NodeLayout& node) {
    // The null test keeps an empty entry away from std::string, which must not be built from a
    // null pointer.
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
