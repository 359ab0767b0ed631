#pragma once
// An orthographic camera looking down -z. Screen pixels have their origin at the bottom left,
// y up; world units are metres.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float GetOrthographicSize() const { return m_orthographicSize; }
    // Half the visible height in world units.
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    glm::vec4 GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(const glm::vec4& c) { m_background = c; }
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    int GetPixelWidth() const;
    int GetPixelHeight() const;
    float GetAspect() const;
    // Visible world extent: width and height.
    glm::vec2 GetWorldSize() const;

    // z of the result is the camera's own z plus `screen.z` (as a distance in front).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* GetMain(const Engine& engine);

private:
    float m_orthographicSize = 5.0f;
    glm::vec4 m_background{0.55f, 0.8f, 0.95f, 1.0f};
    int m_depth = 0;
};

}  // namespace engine
