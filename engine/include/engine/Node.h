#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/TreeState.h"

namespace engine {

class Renderer;

// A node of the scene tree: a transform, drawing attributes and ordered children.
// The tree owns its children (addChild retains, removal releases); screens keep plain pointers.
// Children are kept in drawing order: local z-order, then order of addition (a z-order change
// counts as a new addition among equal z-orders).
class Node : public Ref {
public:
    static Node* create();  // autoreleased

    // The game's class name for the game's own layers and scenes, else the engine's node kind.
    virtual const char* typeName() const { return "Node"; }

    // --- transform (design units, parent's space) ---
    // Inline, as the setters below: the game moves, turns and scales nodes many times a frame.
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPosition(Vec2 p) { setPosition(p.x, p.y); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setScale(float scale) { scale_ = scale; }  // uniform
    float getScale() const { return scale_; }
    void setRotation(float degrees) { rotation_ = degrees; }  // clockwise positive
    float getRotation() const { return rotation_; }
    virtual void setContentSize(Size size);
    virtual Size getContentSize() const { return contentSize_; }

    // --- drawing attributes ---
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }  // 0..255, not cascaded
    std::uint8_t getOpacity() const { return opacity_; }
    void setVisible(bool visible) {  // an invisible node hides its subtree
        if (visible == visible_) return;
        visible_ = visible;
        TreeState::lookChanged(this);
    }
    bool isVisible() const { return visible_; }

    // --- tree ---
    void addChild(Node* child);  // z-order 0
    void addChild(Node* child, int localZOrder);
    void removeChild(Node* child);  // also removes the child's schedule and listeners
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const;  // drawing order
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // True while the node is part of the running scene: only then do its per-frame function
    // run and its listeners receive events. A pushed scene suspends the scenes under it.
    bool isRunning() const { return running_; }

    // --- the node's one per-frame function; called with the frame interval in seconds ---
    void schedule(std::function<void(float)> perFrame);
    void unschedule();
    bool isScheduled() const;

    // --- coordinates ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;  // to the scene's (design) space
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // Called by the tree when the node enters / leaves the running scene. Overrides call the base.
    virtual void onEnter();
    virtual void onExit();

    // Registration order of this node among all nodes (used to break z ties deterministically).
    std::uint64_t orderOfArrival() const { return orderOfArrival_; }

    // Hands this visible subtree to the renderer in drawing order: each node draws itself, then
    // its children. `parentToWorld` maps the parent's space to the scene's.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) const;

protected:
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    // Layers and scenes place their origin at their position whatever their anchor.
    virtual bool ignoresAnchorForPosition() const { return false; }
    // What the node itself shows (a plain node: nothing), with its own transform to the scene.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld) const;
    // Visits the children; a node that clips them wraps this.
    virtual void visitChildren(Renderer& renderer, const AffineTransform& toWorld) const;

private:
    // The director and the dispatcher keep the two flags below and clean a node up with its tree.
    friend class Director;
    friend class EventDispatcher;

    void detachChild(Node* child, bool cleanup);
    void cleanup();  // drop schedule and listeners of this subtree
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    Vec2 position_{};
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_{};
    float scale_ = 1.0f;
    float rotation_ = 0.0f;
    bool flipX_ = false;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    // Whether the node ever handed the director a per-frame function or the dispatcher a
    // listener: a node that did neither (a screen's member objects) never touches either of
    // them, not even when destroyed, so it can live on any thread.
    bool hasSchedule_ = false;
    bool hasListeners_ = false;
};

}  // namespace engine
