#pragma once
// A short shake of the camera it sits on, for explosions: the camera jitters about its resting
// place with an amplitude that fades to nothing over the shake's length, then rests exactly
// where it was. A shake asked for during another one extends it; it never adds up to more than
// the strongest asked for. Deterministic: the jitter follows the shake's own clock.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace game {

class CameraShake : public engine::Component {
public:
    void Shake(float amplitude, float seconds);
    bool IsShaking() const { return m_left > 0.0f; }

    void Update() override;
    void OnDisable() override;

    // Asks the main camera's shake, if it has one.
    static void ShakeMainCamera(engine::Engine& engine, float amplitude, float seconds);

private:
    void Rest();

    glm::vec3 m_rest{0.0f};
    float m_amplitude = 0.0f;
    float m_length = 0.0f;
    float m_left = 0.0f;
    float m_clock = 0.0f;
};

// On an effect template: shakes the main camera each time the effect is shown.
class ShakeOnShow : public engine::Component {
public:
    float amplitude = 0.06f;
    float seconds = 0.3f;

    void OnEnable() override;
};

}  // namespace game
