#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// The feel of the scroll view, counted in frames so that a replay scrolls exactly the same.
constexpr float kDragResistanceOutside = 0.5f;  // share of a drag applied beyond the ends
constexpr float kReleaseDamping = 0.5f;         // a held finger's speed fades frame by frame
constexpr float kDeceleration = 0.95f;          // coasting speed kept per frame
constexpr float kOutsideDamping = 0.5f;         // extra braking while coasting beyond an end
constexpr float kStopSpeed = 0.5f;              // design units per frame under which coasting stops
constexpr float kSpringPerFrame = 0.25f;        // share of the way back inside, per frame
constexpr float kAnimationPerFrame = 0.25f;     // share of the way to an animated offset, per frame
constexpr float kSnapDistance = 0.5f;           // close enough to land exactly

bool visibleInTree(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Moves value a share of the way to target, landing on it once close.
float approach(float value, float target, float share) {
    const float next = value + (target - value) * share;
    return std::fabs(target - next) <= kSnapDistance ? target : next;
}

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() {
    if (listener_) listener_->release();
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!init()) return false;
    viewSize_ = viewSize;
    setContainer(container ? container : Layer::create());

    listener_ = TouchListener::create();
    listener_->retain();  // kept across removals: onEnter registers it again
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* touch) {
        if (trackedTouch_ != -1 || !container_ || !visibleInTree(this)) return false;
        const Rect view = getNodeToWorldTransform().boundingBox(viewSize_);
        if (!view.containsPoint(touch->getLocation())) return false;
        trackedTouch_ = touch->getId();
        touchInside_ = true;
        dragging_ = true;
        animating_ = false;
        velocity_ = {};
        lastTouch_ = touch->getLocation();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch) {
        if (touch->getId() != trackedTouch_ || !container_) return;
        const Vec2 location = touch->getLocation();
        Vec2 delta{location.x - lastTouch_.x, location.y - lastTouch_.y};
        lastTouch_ = location;
        if (direction_ == Direction::Vertical) delta.x = 0.0f;
        if (direction_ == Direction::Horizontal) delta.y = 0.0f;
        const Vec2 offset = getContentOffset();
        Vec2 next{offset.x + delta.x, offset.y + delta.y};
        const Vec2 inside = clampOffset(next);
        if (!bounceable_) {
            next = inside;
        } else {
            // Beyond an end the content follows the finger only halfway.
            if (next.x != inside.x) next.x = offset.x + delta.x * kDragResistanceOutside;
            if (next.y != inside.y) next.y = offset.y + delta.y * kDragResistanceOutside;
        }
        velocity_ = {next.x - offset.x, next.y - offset.y};
        container_->setPosition(next);
    };
    const auto release = [this](Touch* touch) {
        if (touch->getId() != trackedTouch_) return;
        trackedTouch_ = -1;
        touchInside_ = false;
        dragging_ = false;  // perFrame coasts on velocity_ and springs back inside
    };
    listener_->onTouchEnded = release;
    listener_->onTouchCancelled = release;
    return true;
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // A touch that ended while this view was suspended never reached it: forget it.
    trackedTouch_ = -1;
    touchInside_ = false;
    dragging_ = false;
    // Removal from a parent takes the listener and the per-frame function with it; a scroll
    // view added again gets both back.
    if (!listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener_, this);
    }
    if (!isScheduled()) schedule([this](float) { perFrame(); });
}

void ScrollView::setContainer(Node* container) {
    if (container == container_) return;
    if (container_) removeChild(container_);
    container_ = container;
    if (!container_) return;
    container_->setAnchorPoint({0.0f, 0.0f});
    container_->setPosition(0.0f, 0.0f);
    addChild(container_);
}

void ScrollView::setViewSize(Size size) { viewSize_ = size; }

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Size{}; }

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size content = container_->getContentSize();
    const float scale = container_->getScale();
    return {std::min(0.0f, viewSize_.width - content.width * scale),
            std::min(0.0f, viewSize_.height - content.height * scale)};
}

Vec2 ScrollView::maxContainerOffset() const { return {0.0f, 0.0f}; }

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    if (!bounceable_) offset = clampOffset(offset);
    velocity_ = {};
    if (animated) {
        animating_ = true;
        animationTarget_ = offset;
        return;
    }
    animating_ = false;
    container_->setPosition(offset);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2{}; }

void ScrollView::perFrame() {
    if (!container_) return;
    if (dragging_) {
        // A finger that holds still gives no speed to coast on when it lets go.
        velocity_ = {velocity_.x * kReleaseDamping, velocity_.y * kReleaseDamping};
        return;
    }
    Vec2 offset = getContentOffset();
    if (animating_) {
        offset = {approach(offset.x, animationTarget_.x, kAnimationPerFrame),
                  approach(offset.y, animationTarget_.y, kAnimationPerFrame)};
        if (offset.x == animationTarget_.x && offset.y == animationTarget_.y) animating_ = false;
        container_->setPosition(offset);
        return;
    }

    float* const position[2] = {&offset.x, &offset.y};
    float* const speed[2] = {&velocity_.x, &velocity_.y};
    const Vec2 low = minContainerOffset();
    const float lows[2] = {low.x, low.y};
    const float highs[2] = {0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        float& p = *position[axis];
        float& v = *speed[axis];
        if (v != 0.0f) {
            p += v;
            const bool outside = p < lows[axis] || p > highs[axis];
            if (outside && !bounceable_) {
                p = std::clamp(p, lows[axis], highs[axis]);
                v = 0.0f;
            } else {
                v *= outside ? kDeceleration * kOutsideDamping : kDeceleration;
                if (std::fabs(v) < kStopSpeed) v = 0.0f;
            }
        }
        if (v == 0.0f) p = approach(p, std::clamp(p, lows[axis], highs[axis]), kSpringPerFrame);
    }
    const Vec2 current = getContentOffset();
    if (offset.x != current.x || offset.y != current.y) container_->setPosition(offset);
}

void ScrollView::visitChildren(Renderer& renderer, const AffineTransform& toWorld) const {
    renderer.pushClip(toWorld.boundingBox(viewSize_));
    Layer::visitChildren(renderer, toWorld);
    renderer.popClip();
}

}  // namespace engine
