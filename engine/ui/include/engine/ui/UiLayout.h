#pragma once
// Where an interface element sits: its rectangle in its own local space (canvas units, relative
// to its pivot) and the matrix taking that space to screen pixels (bottom left, y up).

#include <glm/glm.hpp>

#include <array>

namespace engine {

class Canvas;
class GameObject;

// Axis-aligned rectangle; y grows upwards in screen space.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

// Bottom left, bottom right, top right, top left.
using ScreenQuad = std::array<glm::vec2, 4>;

struct UiLayout {
    glm::mat4 toScreen{1.0f};
    glm::vec2 rectMin{0.0f};
    glm::vec2 rectSize{0.0f};
    // The canvas laying this element out; null outside any canvas (laid out on the bare screen).
    const Canvas* canvas = nullptr;
    // Product of the CanvasGroup alphas from here up to the canvas.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    bool operator==(const UiLayout&) const = default;
    glm::vec2 ToScreen(glm::vec2 local) const;
    ScreenQuad GetScreenCorners() const;
    // The smallest axis-aligned rectangle holding the corners.
    UiRect GetScreenBounds() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // How many screen pixels one local unit spans along x and along y.
    glm::vec2 GetScreenScale() const;
};

// Lays out any object: under a canvas through every RectTransform up to it; an object without a
// RectTransform fills its parent's rectangle. Outside a canvas the bare screen (scale 1) is the
// root.
UiLayout ComputeUiLayout(const GameObject& object);

}  // namespace engine
