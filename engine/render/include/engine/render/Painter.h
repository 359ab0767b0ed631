#pragma once
// What a Drawable draws with. Two back ends implement it: the window and the offscreen software
// target. Coordinates are in the current space: world units through the main camera, or screen
// pixels (origin bottom left, y up) for the interface. Widths, radii and text sizes are in the
// same units as the coordinates.

#include <glm/glm.hpp>

#include <array>
#include <span>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

class Texture;

enum class DrawSpace { World, Screen };
enum class TextAlign { Left, Center, Right };

// A text's look beyond its colour, in the current space's units: a shadow drawn first at an
// offset, then an outline (the text again at eight points around it, `outline` away on each
// axis), then the text itself. A zero offset or a clear colour leaves that layer out.
struct TextStyle {
    Color color = Color::Black();
    glm::vec2 shadowOffset{0.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 outline{0.0f};
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Where the outline's copies go, as parts of `outline`.
    static constexpr std::array<glm::vec2, 8> kOutlineDirections = {
        glm::vec2{1, 0}, {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
        {-1, 0},         {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
};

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
    // The text with its shadow and outline; by default layer by layer through DrawText. (Defined
    // here: the SDL module takes no engine symbol but through its host table.)
    virtual void DrawStyledText(std::string_view utf8, glm::vec2 anchor, float pixelSize,
                                const TextStyle& style, TextAlign align) {
        if (style.shadowOffset != glm::vec2(0.0f) && style.shadowColor.a > 0.0f)
            DrawText(utf8, anchor + style.shadowOffset, pixelSize, style.shadowColor, align);
        if (style.outline != glm::vec2(0.0f) && style.outlineColor.a > 0.0f)
            for (const glm::vec2& d : TextStyle::kOutlineDirections)
                DrawText(utf8, anchor + d * style.outline, pixelSize, style.outlineColor, align);
        if (style.color.a > 0.0f) DrawText(utf8, anchor, pixelSize, style.color, align);
    }
    // Width and height of the text in pixels at that size.
    virtual glm::vec2 MeasureText(std::string_view utf8, float pixelSize) = 0;
};

}  // namespace engine
