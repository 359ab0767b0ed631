#pragma once
// A level's drawing hint as a replay: its dots, in order, drawn as one stroke the way a player
// tracing them would draw it, at a chosen pace. The hint's own tests play these, and a designer
// watches or debugs one with `inkguard --replay`.

#include <optional>
#include <string>

#include "config/LevelConfig.h"
#include "level/DrawingHint.h"

namespace tools {

// How fast the pointer traces: a sample every `spacing` units along the stroke, `speed` units a
// second.
struct HintPace {
    float spacing = 0.0f;
    float speed = 0.0f;
};

// The replay of the hint's `extent` traced at `pace` (without one: every dot a sample, 25 ms
// apart); nullopt when the level's hint has no stroke to trace. `pace` is above 0 in both.
std::optional<std::string> HintReplay(const game::LevelConfig& level, game::HintExtent extent,
                                      const std::optional<HintPace>& pace);

}  // namespace tools
