#pragma once

#include "engine/Layer.h"

namespace engine {

class TouchListener;

// A viewport onto a larger container node, scrolled by dragging. The container's position is the
// content offset: with a container taller than the view, offset y = view height − container height
// shows the container's top, 0 its bottom. Children of the container are clipped to the viewport.
// Its own touch listener does not swallow, so listeners below it see the same touches.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    const char* typeName() const override { return "ScrollView"; }

    void setContainer(Node* container);  // replaces the old one
    Node* getContainer() const { return container_; }
    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // The scroll view's content size is its container's.
    void setContentSize(Size size) override;
    Size getContentSize() const override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;  // view size − container size (scaled), per axis
    Vec2 maxContainerOffset() const;  // (0, 0)

    bool isDragging() const { return dragging_; }
    void onEnter() override;

protected:
    ScrollView() = default;
    ~ScrollView() override;  // drops its own reference to its touch listener
    bool initWithViewSize(Size viewSize, Node* container);
    // The container's children are drawn inside the viewport only.
    void visitChildren(Renderer& renderer, const AffineTransform& toWorld) const override;

private:
    void perFrame();
    Vec2 clampOffset(Vec2 offset) const;

    Node* container_ = nullptr;
    TouchListener* listener_ = nullptr;
    Size viewSize_{};
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool dragging_ = false;
    bool touchInside_ = false;
    int trackedTouch_ = -1;
    Vec2 lastTouch_{};
    Vec2 velocity_{};
    bool animating_ = false;
    Vec2 animationTarget_{};
};

}  // namespace engine
