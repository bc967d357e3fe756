// The number that tells a watcher of the trees whether anything it could see has changed: every
// change of children, drawing order, visibility or picture gives a new one; moving, turning or
// fading a node, and setting what it already has, keep it.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/TreeState.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::Sprite;
using engine::TreeState;

// parent holds a (a sprite showing "a.png", z 0) and b (a plain node with a child of its own).
struct SmallTree {
    Node* parent = Node::create();
    Sprite* a = Sprite::create("a.png");
    Node* b = Node::create();
    Node* grandchild = Node::create();

    SmallTree() {
        parent->retain();
        parent->addChild(a);
        parent->addChild(b);
        b->addChild(grandchild);
        parent->getChildren();  // sorted now, as after a first look
    }
    ~SmallTree() { parent->release(); }
};

struct Change {
    const char* name;
    std::function<void(SmallTree&)> apply;
};

class TreeStateTest : public EngineTest {};

// Applies each change to a tree of its own and compares the number before and after.
void expectEach(std::span<const Change> changes, bool newNumber) {
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        SmallTree tree;
        const std::uint64_t before = TreeState::now();
        change.apply(tree);
        EXPECT_EQ(TreeState::now() != before, newNumber);
        engine::AutoreleasePool::drain();
    }
}

TEST_F(TreeStateTest, EveryChangeALookCanSeeGivesANewNumber) {
    const Change changes[] = {
        {"a child added", [](SmallTree& t) { t.parent->addChild(Node::create()); }},
        {"a child added under a child", [](SmallTree& t) { t.b->addChild(Sprite::create("c.png"), 3); }},
        {"a child removed", [](SmallTree& t) { t.parent->removeChild(t.a); }},
        {"a node removed from its parent", [](SmallTree& t) { t.grandchild->removeFromParent(); }},
        {"all children removed", [](SmallTree& t) { t.parent->removeAllChildren(); }},
        {"a child given another z", [](SmallTree& t) { t.a->setLocalZOrder(5); }},
        {"a child hidden", [](SmallTree& t) { t.a->setVisible(false); }},
        {"a picture of another name", [](SmallTree& t) { t.a->setImage("d.png"); }},
        {"a cropped picture of another name", [](SmallTree& t) { t.a->setImage("d.png", {0, 0, 4, 4}); }},
        {"a node destroyed with its children", [](SmallTree& t) {
             t.b->retain();
             t.parent->removeChild(t.b);
             engine::AutoreleasePool::drain();
             const std::uint64_t detached = TreeState::now();
             t.b->release();  // gone now, and its child with it
             EXPECT_NE(TreeState::now(), detached);
         }},
    };
    expectEach(changes, true);
}

TEST_F(TreeStateTest, ShowingAHiddenNodeAgainIsAChangeToo) {
    SmallTree tree;
    tree.a->setVisible(false);
    const std::uint64_t hidden = TreeState::now();
    tree.a->setVisible(true);
    EXPECT_NE(TreeState::now(), hidden);
    engine::AutoreleasePool::drain();
}

TEST_F(TreeStateTest, MovesFadesAndWhatANodeAlreadyHasKeepTheNumber) {
    // A watcher keeps what it found while this number stays: these happen every frame.
    const Change keeps[] = {
        {"a move", [](SmallTree& t) { t.a->setPosition(10, 20); }},
        {"a turn, a scale and a fade", [](SmallTree& t) {
             t.a->setRotation(30);
             t.a->setScale(2);
             t.a->setOpacity(7);
         }},
        {"the same z again", [](SmallTree& t) { t.a->setLocalZOrder(0); }},
        {"shown again while shown", [](SmallTree& t) { t.a->setVisible(true); }},
        {"the same picture with a new crop", [](SmallTree& t) { t.a->setImage("a.png", {0, 0, 8, 2}); }},
    };
    expectEach(keeps, false);
}

TEST_F(TreeStateTest, AFewChangesOfLooksAloneNameTheirNodesAndAnythingElseDoesNot) {
    SmallTree tree;
    Sprite* const other = Sprite::create("e.png");
    std::vector<const Node*> changed;
    const std::uint64_t start = TreeState::now();
    ASSERT_TRUE(TreeState::looksChangedSince(start, changed));
    EXPECT_TRUE(changed.empty());

    tree.a->setVisible(false);
    other->setImage("f.png");
    tree.a->setImage("g.png");
    ASSERT_TRUE(TreeState::looksChangedSince(start, changed));
    EXPECT_EQ(changed, (std::vector<const Node*>{tree.a, other, tree.a}));

    const std::uint64_t before = TreeState::now();
    tree.b->setLocalZOrder(1);  // a change of shape
    tree.a->setVisible(true);
    EXPECT_FALSE(TreeState::looksChangedSince(before, changed));
    const std::uint64_t after = TreeState::now();
    for (int i = 0; i < 40; ++i) tree.a->setVisible(i % 2 == 0);  // more than are kept
    EXPECT_FALSE(TreeState::looksChangedSince(after, changed));
    engine::AutoreleasePool::drain();
}

}  // namespace
}  // namespace enginetest
