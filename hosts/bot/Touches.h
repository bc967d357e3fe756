#pragma once

#include <cstdint>
#include <vector>

#include "runner/Script.h"

namespace bot {

// What a player does next, as runner commands: fingers, keys, the host's answers, and the frames
// that pass between them.
using Moves = std::vector<runner::Command>;

runner::Command tapAt(float x, float y);
runner::Command fingerDown(float x, float y);
runner::Command fingerMove(float x, float y);
runner::Command fingerUp(float x, float y);
runner::Command wait(std::int64_t frames);
runner::Command backKey();
runner::Command hostAnswers(std::int32_t code);

// A weapon dragged from one point to another, a frame between each stage as a finger takes.
Moves drag(float fromX, float fromY, float toX, float toY);

}  // namespace bot
