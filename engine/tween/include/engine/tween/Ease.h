#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    OutBack
};

float Evaluate(Ease ease, float t);

}  // namespace engine
