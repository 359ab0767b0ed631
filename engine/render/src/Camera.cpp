/*
 * Maps between screen pixels and world units for an orthographic camera, and picks the main one.
 * Both conversions go through a fraction of the view measured from its centre, using the camera's
 * position but not its rotation, and so undo each other.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace engine {

ScreenSize GetScreenSize(const Engine& engine) {
    if (const Screen* s = engine.GetSystem<Screen>()) return {s->GetWidth(), s->GetHeight()};
    return {Screen::kReferenceWidth, Screen::kReferenceHeight};
}

int Camera::GetPixelWidth() const {
    return GetScreenSize(GetEngine()).width;
}
int Camera::GetPixelHeight() const {
    return GetScreenSize(GetEngine()).height;
}

float Camera::GetAspect() const {
    const ScreenSize s = GetScreenSize(GetEngine());
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

glm::vec2 Camera::GetWorldSize() const {
    // m_orthographicSize is half the height: 5 on a 750 by 1664 screen shows about 4.51 by 10
    // units.
    const float h = 2.0f * m_orthographicSize;
    return {h * GetAspect(), h};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const ScreenSize s = GetScreenSize(GetEngine());
    const glm::vec2 world = GetWorldSize();
    const glm::vec3 c = GetTransform().GetPosition();
    // Pixel 0 gives -0.5 and the full width 0.5, so y grows upwards from the bottom edge. A screen
    // without width maps to the camera's centre.
    const float nx = s.width > 0 ? screen.x / static_cast<float>(s.width) - 0.5f : 0.0f;
    const float ny = s.height > 0 ? screen.y / static_cast<float>(s.height) - 0.5f : 0.0f;
    return {c.x + nx * world.x, c.y + ny * world.y, c.z + screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const ScreenSize s = GetScreenSize(GetEngine());
    const glm::vec2 world = GetWorldSize();
    const glm::vec3 c = GetTransform().GetPosition();
    const float nx = world.x != 0 ? (worldPoint.x - c.x) / world.x + 0.5f : 0.5f;
    const float ny = world.y != 0 ? (worldPoint.y - c.y) / world.y + 0.5f : 0.5f;
    return {nx * static_cast<float>(s.width), ny * static_cast<float>(s.height), worldPoint.z - c.z};
}

// The first active camera tagged MainCamera wins, else the first active one; null when there is
// none.
Camera* Camera::GetMain(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* cam : engine.GetComponentsOfType<Camera>()) {
        if (!cam->IsActiveAndEnabled()) continue;
        if (cam->GetGameObject().CompareTag("MainCamera")) return cam;
        if (!first) first = cam;
    }
    return first;
}

}  // namespace engine
