#pragma once
// What a Drawable draws with. Two back ends implement it: the window and the offscreen software
// target. Coordinates are in the current space: world units through the main camera, or screen
// pixels (origin bottom left, y up) for the interface. Widths, radii and text sizes are in the
// same units as the coordinates.

#include <glm/glm.hpp>

#include <span>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

class Texture;

enum class DrawSpace { World, Screen };
enum class TextAlign { Left, Center, Right };

class Painter {
public:
    virtual ~Painter() = default;

    virtual void SetSpace(DrawSpace space) = 0;
    virtual DrawSpace GetSpace() const = 0;

    // Simple polygons, convex or not, in either winding.
    virtual void FillPolygon(std::span<const glm::vec2> points, Color color) = 0;
    virtual void StrokePolyline(std::span<const glm::vec2> points, float width, Color color, bool closed) = 0;
    virtual void FillCircle(glm::vec2 center, float radius, Color color) = 0;
    // The texture stretched over the quad corners (bottom left, bottom right, top right, top left).
    virtual void DrawTexture(const Texture& texture, const glm::vec2 (&corners)[4], Color tint) = 0;
    // UTF-8 text with its baseline-independent box anchored at `anchor` (vertical centre).
    virtual void DrawText(std::string_view utf8, glm::vec2 anchor, float pixelSize, Color color,
                          TextAlign align) = 0;
    // Width and height of the text in pixels at that size.
    virtual glm::vec2 MeasureText(std::string_view utf8, float pixelSize) = 0;
};

}  // namespace engine
