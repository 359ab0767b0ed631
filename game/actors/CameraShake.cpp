/*
 * Shake arms or extends a shake, Update moves the transform around the saved resting place until
 * time runs out, and Rest puts it back; m_left above zero marks a shake in progress.
 */
#include "actors/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void CameraShake::Shake(float amplitude, float seconds) {
    if (amplitude <= 0.0f || seconds <= 0.0f) return;
    if (!IsShaking()) {
        // Saved only when still: taken mid-shake, a jittered position would become the resting
        // place and the camera would drift.
        m_rest = GetTransform().GetPosition();
        m_clock = 0.0f;
        m_amplitude = 0.0f;
    }
    // Compares the new amplitude with what remains of the old: 0.1 halfway through leaves 0.05, so
    // a new 0.06 wins.
    m_amplitude = std::max(m_amplitude * (m_length > 0.0f ? m_left / m_length : 0.0f), amplitude);
    m_length = std::max(m_left, seconds);
    m_left = m_length;
}

void CameraShake::Update() {
    if (!IsShaking()) return;
    const float dt = GetEngine().GetTime().deltaTime;
    m_left -= dt;
    m_clock += dt;
    if (m_left <= 0.0f) {
        Rest();
        return;
    }
    const float fade = m_left / m_length;
    // Squared fade: with half the time left, a quarter of the amplitude remains.
    const float a = m_amplitude * fade * fade;
    const glm::vec3 jitter{a * std::sin(m_clock * 83.0f), a * std::cos(m_clock * 61.0f), 0.0f};
    GetTransform().SetPosition(m_rest + jitter);
}

void CameraShake::OnDisable() {
    if (IsShaking()) Rest();
}

void CameraShake::Rest() {
    m_left = 0.0f;
    GetTransform().SetPosition(m_rest);
}

void CameraShake::ShakeMainCamera(engine::Engine& engine, float amplitude, float seconds) {
    if (engine::Camera* camera = engine::Camera::GetMain(engine))
        if (auto* shake = camera->GetGameObject().GetComponent<CameraShake>())
            shake->Shake(amplitude, seconds);
}

void ShakeOnShow::OnEnable() {
    CameraShake::ShakeMainCamera(GetEngine(), amplitude, seconds);
}

}  // namespace game
