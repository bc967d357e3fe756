#include "engine/Action.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/Node.h"

namespace engine {
namespace {

// Whether an action that takes a frame may play now; if so the frame is its.
bool takeFrame(bool& frameLeft) {
    if (!frameLeft) return false;
    frameLeft = false;
    return true;
}

class Delay final : public Action {
public:
    explicit Delay(int frames) : frames_(frames) {}
    bool play(bool& frameLeft) override {
        if (played_ >= frames_) return true;
        if (!takeFrame(frameLeft)) return false;
        return ++played_ >= frames_;
    }
    void restart() override { played_ = 0; }
    bool takesNoFrame() const override { return frames_ <= 0; }

private:
    const int frames_;
    int played_ = 0;
};

class Call final : public Action {
public:
    explicit Call(std::function<void()> what) : what_(std::move(what)) {}
    bool play(bool& /*frameLeft*/) override {
        if (called_) return true;
        called_ = true;
        if (what_) what_();
        return true;
    }
    void restart() override { called_ = false; }
    bool takesNoFrame() const override { return true; }

private:
    const std::function<void()> what_;
    bool called_ = false;
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        std::erase(actions_, nullptr);
    }
    bool play(bool& frameLeft) override {
        while (next_ < actions_.size()) {
            if (!actions_[next_]->play(frameLeft)) return false;
            ++next_;
        }
        return true;
    }
    void restart() override {
        for (const ActionPtr& action : actions_) action->restart();
        next_ = 0;
    }
    bool takesNoFrame() const override {
        return std::all_of(actions_.begin(), actions_.end(), [](const ActionPtr& a) { return a->takesNoFrame(); });
    }

private:
    std::vector<ActionPtr> actions_;
    std::size_t next_ = 0;
};

class Repeat final : public Action {
public:
    explicit Repeat(ActionPtr action) : action_(std::move(action)) {}
    bool play(bool& frameLeft) override {
        if (!action_) return true;
        if (!action_->play(frameLeft)) return false;
        action_->restart();
        // Once more at most: an action that takes a frame uses it before it can end again.
        if (!action_->takesNoFrame() && action_->play(frameLeft)) action_->restart();
        return false;
    }
    void restart() override {
        if (action_) action_->restart();
    }

private:
    const ActionPtr action_;
};

class ForFrames final : public Action {
public:
    ForFrames(int frames, ActionPtr action) : frames_(frames), action_(std::move(action)) {}
    bool play(bool& frameLeft) override {
        if (played_ >= frames_ || actionEnded_) return true;
        const bool counts = frameLeft;  // the frame passes whether the action uses it or not
        if (!action_ || action_->play(frameLeft)) actionEnded_ = true;
        if (counts) {
            frameLeft = false;
            ++played_;
        }
        return actionEnded_ || played_ >= frames_;
    }
    void restart() override {
        played_ = 0;
        actionEnded_ = false;
        if (action_) action_->restart();
    }
    bool takesNoFrame() const override { return frames_ <= 0; }

private:
    const int frames_;
    const ActionPtr action_;
    int played_ = 0;
    bool actionEnded_ = false;
};

// One step of `from` towards `to` by `step` (its size), landing on `to` rather than past it.
template <class Value>
Value stepTowards(Value from, Value to, Value step) {
    if (step < Value{0}) step = -step;
    if (step == Value{0}) return to;
    if (from < to) return to - from <= step ? to : from + step;
    if (from > to) return from - to <= step ? to : from - step;
    return to;
}

// A position steps on each axis on its own.
Vec2 stepTowards(Vec2 from, Vec2 to, float step) { return {stepTowards(from.x, to.x, step), stepTowards(from.y, to.y, step)}; }

// Neither below nor above: also a value that cannot be compared (NaN) ends its change.
template <class Value>
bool arrived(Value value, Value to) {
    return !(value < to) && !(value > to);
}
bool arrived(Vec2 value, Vec2 to) { return arrived(value.x, to.x) && arrived(value.y, to.y); }

// The changes of a node's value share their shape: the start is read when the first frame plays,
// then the value takes one step a frame until it is at its end.
template <class Value, class Step, class Read, class Write>
class Towards final : public Action {
public:
    Towards(Value to, Step perFrame, Read read, Write write)
        : to_(to), perFrame_(perFrame), read_(std::move(read)), write_(std::move(write)) {}
    bool play(bool& frameLeft) override {
        if (ended_) return true;
        if (!takeFrame(frameLeft)) return false;
        if (!started_) {
            value_ = read_();
            started_ = true;
        }
        value_ = stepTowards(value_, to_, perFrame_);
        write_(value_);
        ended_ = arrived(value_, to_);
        return ended_;
    }
    void restart() override { started_ = ended_ = false; }

private:
    const Value to_;
    const Step perFrame_;
    const Read read_;
    const Write write_;
    Value value_{};
    bool started_ = false;
    bool ended_ = false;
};

template <class Value, class Step, class Read, class Write>
ActionPtr makeTowards(Value to, Step perFrame, Read read, Write write) {
    return std::make_unique<Towards<Value, Step, Read, Write>>(to, perFrame, std::move(read), std::move(write));
}

}  // namespace

ActionPtr delay(int frames) { return std::make_unique<Delay>(frames); }

ActionPtr call(std::function<void()> what) { return std::make_unique<Call>(std::move(what)); }

ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_unique<Sequence>(std::move(actions)); }

ActionPtr repeat(ActionPtr action) { return std::make_unique<Repeat>(std::move(action)); }

ActionPtr forFrames(int frames, ActionPtr action) { return std::make_unique<ForFrames>(frames, std::move(action)); }

ActionPtr fade(std::vector<Node*> nodes, int to, int perFrame) {
    std::erase(nodes, nullptr);
    if (nodes.empty()) return delay(0);
    // One list that the reading and the writing share (copies of it in both, inlined, make gcc 12
    // for arm64 see a delete of a pointer it cannot place).
    const auto faded = std::make_shared<const std::vector<Node*>>(std::move(nodes));
    // In 64 bits: no step of any size overflows on its way to the end.
    const auto read = [faded] { return std::int64_t{faded->front()->getOpacity()}; };
    const auto write = [faded](std::int64_t level) {
        const auto shown = static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255));
        for (Node* const node : *faded) node->setOpacity(shown);
    };
    return makeTowards(std::int64_t{to}, std::int64_t{perFrame}, read, write);
}

ActionPtr move(Node* node, Vec2 to, float perFrame) {
    if (node == nullptr) return delay(0);
    return makeTowards(
        to, perFrame, [node] { return node->getPosition(); }, [node](Vec2 at) { node->setPosition(at); });
}

ActionPtr scale(Node* node, float to, float perFrame) {
    if (node == nullptr) return delay(0);
    return makeTowards(
        to, perFrame, [node] { return node->getScale(); }, [node](float s) { node->setScale(s); });
}

}  // namespace engine
