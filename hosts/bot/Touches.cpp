/*
 * Turns a player's gestures into commands for the runner. Each helper sets the kind and only the
 * fields that go with it, leaving the others at their defaults, and drag strings the helpers into
 * one sequence.
 */
#include "Touches.h"

#include "engine/EventListener.h"

namespace bot {

namespace {

runner::Command finger(runner::Command::Kind kind, float x, float y) {
    runner::Command command;
    command.kind = kind;
    command.x = x;
    command.y = y;
    return command;
}

}  // namespace

runner::Command tapAt(float x, float y) { return finger(runner::Command::Kind::Tap, x, y); }
runner::Command fingerDown(float x, float y) { return finger(runner::Command::Kind::Down, x, y); }
runner::Command fingerMove(float x, float y) { return finger(runner::Command::Kind::Move, x, y); }
runner::Command fingerUp(float x, float y) { return finger(runner::Command::Kind::Up, x, y); }

runner::Command wait(std::int64_t frames) {
    runner::Command command;
    command.kind = runner::Command::Kind::Frames;
    command.count = frames;
    return command;
}

runner::Command backKey() {
    runner::Command command;
    command.kind = runner::Command::Kind::Key;
    command.value = engine::kKeyBack;
    return command;
}

// The code shares the value field with backKey's key code; kind alone tells the two apart.
runner::Command hostAnswers(std::int32_t code) {
    runner::Command command;
    command.kind = runner::Command::Kind::Host;
    command.value = code;
    return command;
}

Moves drag(float fromX, float fromY, float toX, float toY) {
    // The finger lifts exactly where it moved to, after one frame held at each end.
    return {fingerDown(fromX, fromY), wait(1), fingerMove(toX, toY), wait(1), fingerUp(toX, toY)};
}

}  // namespace bot
