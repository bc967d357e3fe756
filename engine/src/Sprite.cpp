/*
 * Draws one picture, whole or cropped, as a node. Setting a picture stores its name and crop; the
 * uncropped size is asked of the Director's renderer only when getContentSize needs it, as draw
 * does, and kept until the name or renderer generation changes.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TreeState.h"

namespace engine {

namespace {

Sprite* finishCreate(Sprite* sprite) {
    // The pool's next drain releases the sprite once, so whoever keeps it longer needs a reference
    // of its own.
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() { return finishCreate(new Sprite()); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = new Sprite();
    sprite->setImage(file);
    return finishCreate(sprite);
}

Sprite* Sprite::create(const std::string& file, const Rect& crop) {
    Sprite* sprite = new Sprite();
    sprite->setImage(file, crop);
    return finishCreate(sprite);
}

// The game sets the same picture again many times a frame (digit rows): only a new name is copied.
void Sprite::setImage(const std::string& file) {
    if (file != image_) {
        image_ = file;
        sized_ = false;
        TreeState::lookChanged(this);
    }
    crop_ = {};
    hasCrop_ = false;
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setImage(const std::string& file, const Rect& crop) {
    if (file != image_) {
        image_ = file;
        sized_ = false;
        TreeState::lookChanged(this);
    }
    crop_ = crop;
    hasCrop_ = true;
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) const {
    if (!hasImage()) return;
    SpriteDraw sprite;
    sprite.source = this;
    // Points at this sprite's own string, so it must not outlive the sprite.
    sprite.image = &image_;
    sprite.hasCrop = hasCrop_;
    sprite.crop = crop_;
    sprite.contentSize = getContentSize();
    sprite.transform = toWorld;
    sprite.flipX = isFlippedX();
    sprite.opacity = getOpacity();
    renderer.drawSprite(sprite);
}

Size Sprite::getContentSize() const {
    // A crop sets the size without asking the renderer; negative sides count as 0, so -5 x 20
    // gives 0 x 20.
    if (hasCrop_) return {std::max(crop_.width, 0.0f), std::max(crop_.height, 0.0f)};
    if (image_.empty()) return {};
    const Director* const director = Director::getInstance();
    if (!sized_ || sizedForRenderer_ != director->getRendererGeneration()) {
        Renderer* const renderer = director->getRenderer();
        // With no renderer the empty size is cached too, under the current generation.
        pictureSize_ = renderer ? renderer->imageSize(image_) : Size{};
        sizedForRenderer_ = director->getRendererGeneration();
        sized_ = true;
    }
    return pictureSize_;
}

}  // namespace engine
