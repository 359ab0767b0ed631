#pragma once
// A polyline of a given width: drawn strokes, ropes, wires. With a LineStyle it reads as a pen
// stroke: ends that narrow, a width that wavers a little along the line as a pen's pressure
// does, and a thin sheen along its middle. The style shapes the geometry only, so every painter
// back end draws the same stroke; joins and caps are the painter's round ones.

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace engine {

struct LineStyle {
    // World units along the line over which each end narrows; 0 keeps the ends full.
    float taperLength = 0.0f;
    // The width at the very ends, as a fraction of the width.
    float taperTo = 1.0f;
    // How much the width wavers along the line, as a fraction (0.1: by up to a tenth). It follows
    // the distance along the line, so a growing stroke keeps the look of what is already drawn.
    float waver = 0.0f;
    // A thin line along the middle of the stroke, away from the tapered ends: its width as a
    // fraction of the stroke's, its colour, and its offset in world units. Width 0: none.
    float sheenWidth = 0.0f;
    Color sheenColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec2 sheenOffset{0.0f};

    bool IsPlain() const { return taperLength <= 0.0f && waver <= 0.0f && sheenWidth <= 0.0f; }
};

class LineRenderer : public Drawable {
public:
    LineRenderer();

    void Draw(Painter& painter) override;

    size_t GetPositionCount() const { return m_positions.size(); }
    // Growing keeps the existing points and repeats the last one (or the origin).
    void SetPositionCount(size_t count);
    glm::vec3 GetPosition(size_t index) const { return m_positions.at(index); }
    void SetPosition(size_t index, glm::vec3 position) { m_positions.at(index) = position; }
    void SetPositions(std::span<const glm::vec3> positions) {
        m_positions.assign(positions.begin(), positions.end());
    }
    const std::vector<glm::vec3>& GetPositions() const { return m_positions; }

    // True: positions are world coordinates; false: local to the object.
    bool GetUseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

    float GetStartWidth() const { return m_startWidth; }
    float GetEndWidth() const { return m_endWidth; }
    void SetStartWidth(float w) { m_startWidth = w; }
    void SetEndWidth(float w) { m_endWidth = w; }
    void SetWidth(float w) { m_startWidth = m_endWidth = w; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material);

    const LineStyle& GetStyle() const { return m_style; }
    void SetStyle(const LineStyle& style) { m_style = style; }

    // The styled stroke's width at each point (after `Draw`'s conversion to world points), for
    // tests and tools: `out` gets one width per position.
    void ComputeWidths(std::span<const glm::vec2> points, std::vector<float>& out) const;

private:
    void DrawStyled(Painter& painter, Color color);

    std::vector<glm::vec3> m_positions;
    bool m_useWorldSpace = true;
    float m_startWidth = 0.05f;
    float m_endWidth = 0.05f;
    Color m_color{0.12f, 0.1f, 0.14f, 1.0f};
    bool m_loop = false;
    std::shared_ptr<Material> m_material;
    LineStyle m_style;
    std::vector<glm::vec2> m_world;  // scratch
    std::vector<float> m_widths;     // scratch
    std::vector<glm::vec2> m_sheen;  // scratch
};

}  // namespace engine
