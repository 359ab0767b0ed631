#pragma once
// Frame time as the components see it. Inside a fixed step GetDeltaTime() is the fixed step.

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.0f;          // scaled frame time
    float unscaledDeltaTime = 0.0f;  // real frame time handed to Frame()
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double time = 0.0;  // scaled seconds since the engine started
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    float GetDeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
