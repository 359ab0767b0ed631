#pragma once
// Draws a figure's art: a list of flat vector shapes with dark outlines, or a PNG sprite, in
// the object's local space, tinted, optionally mirrored, through its material.

#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"

namespace engine {

class Texture;

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer();

    void Draw(Painter& painter) override;

    const std::vector<Shape>& GetShapes() const { return m_shapes; }
    void SetShapes(std::vector<Shape> shapes);
    // The drawing scratch gets room for the shapes' outlines now: a copy made ahead (a pooled
    // drop) draws for the first time without allocating.
    void AddShape(Shape shape);

    // A sprite image drawn centred on the object, `size` world units across (before the
    // shapes, so shapes can decorate it).
    const std::shared_ptr<const Texture>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Texture> sprite, glm::vec2 size) {
        m_sprite = std::move(sprite);
        m_spriteSize = size;
    }
    glm::vec2 GetSpriteSize() const { return m_spriteSize; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool GetFlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }

    // Shared: the game may hand one material to several renderers.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material);

private:
    void DrawShape(Painter& painter, const Shape& shape, const glm::mat4& toWorld);
    void RoomFor(const Shape& shape);

    std::vector<Shape> m_shapes;
    std::shared_ptr<const Texture> m_sprite;
    glm::vec2 m_spriteSize{1.0f, 1.0f};
    Color m_color = Color::White();
    bool m_flipX = false;
    std::shared_ptr<Material> m_material;
    std::vector<glm::vec2> m_local;  // per-draw scratch, kept to avoid allocating each frame
    std::vector<glm::vec2> m_world;
};

}  // namespace engine
