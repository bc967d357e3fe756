#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/Misuse.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Order of arrival among all nodes, handed out by addChild and by a change of z-order (main
// thread only, like every tree operation).
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// The children as they are now, each kept alive while a callback runs that may change the tree.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

}  // namespace

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // Only a node that registered something reaches for the director; see hasSchedule_.
    if (hasSchedule_) Director::getInstance()->unscheduleNode(this);
    if (hasListeners_) Director::getInstance()->getEventDispatcher()->removeListenersForNode(this);
    std::vector<Node*> children;
    children.swap(children_);
    if (!children.empty()) TreeState::shapeChanged();
    for (Node* child : children) {
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::setContentSize(Size size) { contentSize_ = size; }

// --- tree ---

void Node::addChild(Node* child) { addChild(child, 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_) {
        reportMisuse("a node given a second parent");
        return;
    }
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            reportMisuse("a node added under itself");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    TreeState::shapeChanged();
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    detachChild(child, true);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);  // may destroy this node: nothing may follow
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    children.swap(children_);
    childrenDirty_ = false;
    if (!children.empty()) TreeState::shapeChanged();
    for (Node* child : children) {
        if (child->running_) child->onExit();
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::detachChild(Node* child, bool cleanupChild) {
    const RefPtr<Node> keep(child);  // onExit may drop other references to it
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // onExit may itself have removed the child; only the reference held by the tree is ours.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    TreeState::shapeChanged();
    child->parent_ = nullptr;
    child->release();
}

void Node::cleanup() {
    if (hasSchedule_) {
        Director::getInstance()->unscheduleNode(this);
        hasSchedule_ = false;
    }
    if (hasListeners_) {
        Director::getInstance()->getEventDispatcher()->removeListenersForNode(this);
        hasListeners_ = false;
    }
    for (Node* child : children_) child->cleanup();
}

const std::vector<Node*>& Node::getChildren() const {
    if (childrenDirty_) sortChildren();
    return children_;
}

void Node::sortChildren() const {
    // Keys are unique (the order of arrival is), so any sort gives this one order. The children
    // are nearly always in order already, with a few new or moved ones: an insertion sort puts
    // those in place without the buffer a general sort allocates.
    const auto before = [](const Node* l, const Node* r) {
        if (l->localZOrder_ != r->localZOrder_) return l->localZOrder_ < r->localZOrder_;
        return l->orderOfArrival_ < r->orderOfArrival_;
    };
    for (std::size_t i = 1; i < children_.size(); ++i) {
        Node* const child = children_[i];
        std::size_t j = i;
        for (; j > 0 && before(child, children_[j - 1]); --j) children_[j] = children_[j - 1];
        children_[j] = child;
    }
    childrenDirty_ = false;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;  // the same z keeps its place among equals
    localZOrder_ = z;
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) {
        parent_->childrenDirty_ = true;
        TreeState::shapeChanged();
    }
}

// --- running ---

void Node::onEnter() {
    running_ = true;
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// --- per-frame function ---

void Node::schedule(std::function<void(float)> perFrame) {
    if (!perFrame) {
        unschedule();
        return;
    }
    Director::getInstance()->scheduleNode(this, std::move(perFrame));
    hasSchedule_ = true;
}

void Node::unschedule() {
    if (!hasSchedule_) return;
    Director::getInstance()->unscheduleNode(this);
    hasSchedule_ = false;
}

bool Node::isScheduled() const { return hasSchedule_ && Director::getInstance()->isNodeScheduled(this); }

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) const {
    if (!visible_) return;
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    draw(renderer, toWorld);
    visitChildren(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) const {}

void Node::visitChildren(Renderer& renderer, const AffineTransform& toWorld) const {
    for (const Node* child : getChildren()) child->visit(renderer, toWorld);
}

// --- coordinates ---

AffineTransform Node::getNodeToParentTransform() const {
    // translate(position) · rotate(−rotation) · scale · translate(−anchor × size)
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    Vec2 anchorOffset{};
    if (!ignoresAnchorForPosition()) {
        const Size size = getContentSize();
        anchorOffset = {anchor_.x * size.width, anchor_.y * size.height};
    }
    // Rotating clockwise by θ is rotating counter-clockwise by −θ: (x, y) → (x cos + y sin, −x sin + y cos).
    AffineTransform t;
    t.a = cosine * scale_;
    t.b = -sine * scale_;
    t.c = sine * scale_;
    t.d = cosine * scale_;
    t.tx = position_.x - (t.a * anchorOffset.x + t.c * anchorOffset.y);
    t.ty = position_.y - (t.b * anchorOffset.x + t.d * anchorOffset.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getNodeToWorldTransform().inverted().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

}  // namespace engine
