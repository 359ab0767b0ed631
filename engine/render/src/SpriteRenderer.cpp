/*
 * Draws an object's sprite, if it has one, and then its shapes over it, all through the object's
 * world matrix and tinted by m_color and the material. Adding shapes also sizes the scratch
 * buffers m_local and m_world, which DrawShape refills for each outline.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : m_material(std::make_shared<Material>()) {}

void SpriteRenderer::SetMaterial(std::shared_ptr<Material> material) {
    // Null brings back a default material, since drawing dereferences m_material without a check.
    m_material = material ? std::move(material) : std::make_shared<Material>();
}

namespace {

// A turn about y draws a figure squashed by cos(yaw); nearly edge-on it would vanish, so it keeps
// this share of its width.
constexpr float kMinTurnedWidth = 0.45f;

void KeepTurnedFigureVisible(glm::mat4& toWorld) {
    // Column 0 is where the figure's x axis lands. At scale 2 and a yaw of 80 degrees its full
    // length is 2 but its flat length about 0.35; that is under 0.45 * 2, so it is stretched to
    // 0.9 in the same direction. At 60 degrees the flat length is 1 and nothing changes.
    const glm::vec3 across(toWorld[0]);
    const float full = glm::length(across);
    const float flat = glm::length(glm::vec2(across));
    if (full <= 0.0f || flat >= kMinTurnedWidth * full) return;
    glm::vec2 direction = flat > 1e-6f * full ? glm::vec2(across) / flat : glm::vec2(0.0f);
    if (direction == glm::vec2(0.0f)) {  // exactly edge-on: square to the figure's up axis
        const glm::vec2 up(toWorld[1]);
        const float upLength = glm::length(up);
        direction = upLength > 0.0f ? glm::vec2(up.y, -up.x) / upLength : glm::vec2(1.0f, 0.0f);
    }
    const glm::vec2 kept = direction * (kMinTurnedWidth * full);
    toWorld[0].x = kept.x;
    toWorld[0].y = kept.y;
}

}  // namespace

void SpriteRenderer::Draw(Painter& painter) {
    glm::mat4 toWorld = GetTransform().GetLocalToWorldMatrix();
    KeepTurnedFigureVisible(toWorld);
    // Scaling on the right mirrors in the figure's own space, so shape offsets flip about the
    // object's origin too.
    if (m_flipX) toWorld = glm::scale(toWorld, glm::vec3(-1.0f, 1.0f, 1.0f));

    if (m_sprite) {
        const glm::vec2 h = m_spriteSize * 0.5f;
        const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        glm::vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(toWorld * glm::vec4(local[i], 0.0f, 1.0f));
        painter.DrawTexture(*m_sprite, corners, m_material->ShadeSprite(m_color));
    }
    for (const Shape& shape : m_shapes) DrawShape(painter, shape, toWorld);
}

void SpriteRenderer::AddShape(Shape shape) {
    m_shapes.push_back(std::move(shape));
    RoomFor(m_shapes.back());
}

void SpriteRenderer::SetShapes(std::vector<Shape> shapes) {
    m_shapes = std::move(shapes);
    for (const Shape& shape : m_shapes) RoomFor(shape);
}

void SpriteRenderer::RoomFor(const Shape& shape) {
    // The outline is built here just to learn its size. BuildOutline may leave m_local with
    // another capacity, so the larger of the old one and the new size is reserved again: 64 before
    // and a 5-point outline still leaves room for 64.
    const size_t had = m_local.capacity();
    shape.BuildOutline(m_local);
    m_local.reserve(std::max(had, m_local.size()));
    m_world.reserve(m_local.capacity());
}

void SpriteRenderer::DrawShape(Painter& painter, const Shape& shape, const glm::mat4& toWorld) {
    // The tint multiplies the whole fill colour, but the outline takes only its alpha: tinting
    // leaves outlines their colour, fading fades both.
    const Color fill = m_material->ShadeFill(shape.fill * m_color);
    const Color outline = m_material->ShadeOutline(shape.outline.WithAlpha(shape.outline.a * m_color.a));
    // The shape turns about its own centre before it is moved: with offset (2, 0) and rotation 90,
    // local point (1, 0) becomes (0, 1) and then (2, 1).
    glm::mat4 m = glm::translate(toWorld, glm::vec3(shape.offset, 0.0f));
    if (shape.rotation != 0.0f) m = glm::rotate(m, glm::radians(shape.rotation), glm::vec3(0, 0, 1));

    // Circles stay round under uniform scale: draw them as true circles.
    const glm::vec2 ax(m[0]), ay(m[1]);
    const float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y), sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
    // Unequal scales, as from a turn about y, make an ellipse, which goes through the polygon path
    // below.
    if (shape.kind == ShapeKind::Circle && std::abs(sx - sy) < 1e-4f * std::max(sx, 1.0f)) {
        const glm::vec2 c(m * glm::vec4(0, 0, 0, 1));
        const float r = shape.radius * sx;
        const float w = shape.outlineWidth * sx;
        if (w > 0.0f) {
            // A larger disc with a smaller one on top leaves a ring centred on the edge: radius 1
            // and width 0.2 give discs of 1.1 and 0.9.
            painter.FillCircle(c, r + w * 0.5f, outline);
            painter.FillCircle(c, std::max(0.0f, r - w * 0.5f), fill);
        } else {
            painter.FillCircle(c, r, fill);
        }
        return;
    }
    shape.BuildOutline(m_local);
    m_world.clear();
    for (glm::vec2 p : m_local) m_world.push_back(glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)));
    painter.FillPolygon(m_world, fill);
    // Under uneven scale the stroke uses the geometric mean: scales 4 and 1 double the width.
    if (shape.outlineWidth > 0.0f)
        painter.StrokePolyline(m_world, shape.outlineWidth * std::sqrt(sx * sy), outline, true);
}

}  // namespace engine
