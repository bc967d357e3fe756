#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/ActionList.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace {

using engine::ActionPtr;
using engine::call;
using engine::delay;
using engine::fade;
using engine::forFrames;
using engine::move;
using engine::Node;
using engine::repeat;
using engine::scale;
using engine::sequence;

// What happened in one frame: the calls, in order.
using Events = std::vector<std::string>;

ActionPtr note(Events& events, std::string name) {
    return call([&events, name] { events.push_back(name); });
}

std::string opacityOf(const Node* node) { return std::to_string(node->getOpacity()); }
std::string positionOf(const Node* node) {
    std::ostringstream out;
    out << node->getPositionX() << ',' << node->getPositionY();
    return out.str();
}
std::string scaleOf(const Node* node) {
    std::ostringstream out;
    out << node->getScale();
    return out.str();
}
std::string nothing(const Node*) { return {}; }

// A timeline: the action built on a node at opacity 0, position (0, 0) and scale 1, then stepped
// until it ends; each frame reads as the value looked at, the calls of that frame and "end" in
// the frame it ended.
struct Timeline {
    const char* name;
    std::function<ActionPtr(Node*, Events&)> build;
    std::function<std::string(const Node*)> look;
    std::vector<std::string> frames;
};

std::vector<std::string> play(const Timeline& timeline) {
    Node* const node = Node::create();
    node->setOpacity(0);
    Events events;
    const ActionPtr action = timeline.build(node, events);
    std::vector<std::string> frames;
    bool ended = false;
    for (int frame = 1; frame <= 50 && !ended; ++frame) {
        events.clear();
        ended = action->step();
        std::string seen = timeline.look(node);
        for (const std::string& event : events) seen += (seen.empty() ? "" : " ") + event;
        if (ended) seen += seen.empty() ? "end" : " end";
        frames.push_back(seen);
    }
    // Once ended it stays ended and changes nothing more.
    const std::string after = timeline.look(node);
    events.clear();
    EXPECT_TRUE(action->step()) << timeline.name;
    EXPECT_EQ(timeline.look(node), after) << timeline.name;
    EXPECT_TRUE(events.empty()) << timeline.name;
    engine::AutoreleasePool::drain();
    return frames;
}

TEST(Action, EachStepsInTheFrameAndToTheValueAFrameCounterWould) {
    const std::vector<Timeline> timelines = {
        {"a call after a delay happens in the delay's last frame",
         [](Node*, Events& e) { return sequence(delay(3), note(e, "a")); }, nothing, {"", "", "a end"}},
        {"calls first happen in the first frame, calls between two waits in the frame the first ends",
         [](Node*, Events& e) {
             return sequence(note(e, "a"), delay(1), note(e, "b"), note(e, "c"), delay(1), note(e, "d"));
         },
         nothing, {"a b c", "d end"}},
        {"a delay of 0 and an empty sequence take no frame",
         [](Node*, Events& e) { return sequence(delay(0), sequence(std::vector<ActionPtr>{}), note(e, "a"), delay(1)); },
         nothing, {"a end"}},
        {"a sequence inside another shares its frame",
         [](Node*, Events& e) { return sequence(delay(1), sequence(note(e, "a"), delay(1)), note(e, "b")); }, nothing,
         {"a", "b end"}},
        {"a fade lands on its end, never past it", [](Node* n, Events&) { return fade({n}, 10, 3); }, opacityOf,
         {"3", "6", "9", "10 end"}},
        {"a fade starts from the opacity the node has when the fade starts",
         [](Node* n, Events&) { return sequence(call([n] { n->setOpacity(200); }), fade({n}, 190, 5)); }, opacityOf,
         {"195", "190 end"}},
        {"a fade down is shown clamped at 0, whatever its step",
         [](Node* n, Events&) { return sequence(call([n] { n->setOpacity(255); }), fade({n}, -20, -100)); },
         opacityOf, {"155", "55", "0 end"}},
        {"a step of 0 lands at once", [](Node* n, Events&) { return fade({n}, 100, 0); }, opacityOf, {"100 end"}},
        {"a move steps each axis on its own and ends when both arrive",
         [](Node* n, Events&) { return move(n, {50.0f, -20.0f}, 20.0f); }, positionOf,
         {"20,-20", "40,-20", "50,-20 end"}},
        {"a scale lands on its end", [](Node* n, Events&) { return scale(n, 2.0f, 0.25f); }, scaleOf,
         {"1.25", "1.5", "1.75", "2 end"}},
        {"a repeated pulse turns without losing or doubling a frame, cut by its frames",
         [](Node* n, Events&) {
             return forFrames(8, sequence(fade({n}, 6, 3), repeat(sequence(fade({n}, 3, 3), fade({n}, 6, 3)))));
         },
         opacityOf, {"3", "6", "3", "6", "3", "6", "3", "6 end"}},
        {"a repeat's calls come again in the frame it ends, the rest from the next",
         [](Node*, Events& e) { return forFrames(5, repeat(sequence(note(e, "a"), delay(2)))); }, nothing,
         {"a", "a", "", "a", "end"}},
        {"a repeated call happens once a frame", [](Node*, Events& e) { return forFrames(3, repeat(note(e, "a"))); },
         nothing, {"a", "a", "a end"}},
        {"frames that outlast their action end with it", [](Node*, Events&) { return forFrames(10, delay(2)); }, nothing,
         {"", "end"}},
    };
    for (const Timeline& timeline : timelines) EXPECT_EQ(play(timeline), timeline.frames) << timeline.name;
}

TEST(Action, FadesShowEveryNodeAtTheFirstOnesLevel) {
    Node* const first = Node::create();
    Node* const second = Node::create();
    first->setOpacity(100);
    second->setOpacity(255);
    const ActionPtr out = fade({first, nullptr, second}, 90, 5);
    EXPECT_FALSE(out->step());
    EXPECT_EQ(first->getOpacity(), 95);
    EXPECT_EQ(second->getOpacity(), 95);
    EXPECT_TRUE(out->step());
    EXPECT_EQ(second->getOpacity(), 90);
    engine::AutoreleasePool::drain();
}

TEST(ActionList, StepsEachActionOnceAFrameInTheOrderStartedAndDropsTheEnded) {
    engine::ActionList list;
    Events events;
    list.run(sequence(delay(2), note(events, "slow")));
    list.run(note(events, "at once"));
    list.run(nullptr);  // nothing to run
    list.run(sequence(delay(1), note(events, "next")));
    EXPECT_TRUE(list.running());

    list.step();
    EXPECT_EQ(events, (Events{"at once", "next"}));
    list.step();
    EXPECT_EQ(events, (Events{"at once", "next", "slow"}));
    EXPECT_FALSE(list.running());
    list.step();
    EXPECT_EQ(events.size(), 3u);
}

TEST(ActionList, AnActionStartedWhileTheyStepPlaysFromTheNextStep) {
    engine::ActionList list;
    Events events;
    list.run(sequence(delay(1), call([&] { list.run(note(events, "started")); })));
    list.run(delay(3));
    list.step();
    EXPECT_TRUE(events.empty());
    list.step();
    EXPECT_EQ(events, Events{"started"});
}

TEST(ActionList, StopAllFromACallStopsTheRestOfTheStep) {
    engine::ActionList list;
    Events events;
    list.run(call([&] { list.stopAll(); }));
    list.run(note(events, "after the stop"));
    list.step();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(list.running());
    list.run(note(events, "a new start"));
    list.step();
    EXPECT_EQ(events, Events{"a new start"});
}

}  // namespace
