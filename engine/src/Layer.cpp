/*
 * Builds layers that take the window's size until given their own.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Size Layer::getContentSize() const {
    const Size own = Node::getContentSize();
    // One non-zero axis is enough: 100 by 0 is returned unchanged.
    if (own.width != 0.0f || own.height != 0.0f) return own;
    return Director::getInstance()->getWinSize();
}

}  // namespace engine
