#pragma once
// A filled rectangle, optionally with rounded corners and an outline, or a texture stretched over
// the rectangle when the UiSystem's texture resolver knows the texture name.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    const std::string& GetTextureName() const { return m_textureName; }
    void SetTextureName(std::string name) { m_textureName = std::move(name); }
    // Canvas units; clamped to half the shorter side.
    float GetCornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float r) { m_cornerRadius = r; }
    // Canvas units; 0 draws no outline.
    float GetOutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float w) { m_outlineWidth = w; }
    Color GetOutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Color c) { m_outlineColor = c; }

    static constexpr int kCornerSegments = 6;
    static constexpr int kMaxOutlinePoints = 4 * (kCornerSegments + 1);

protected:
    void DrawGraphic(Painter& painter, const UiLayout& layout, Color tint) override;

private:
    std::string m_textureName;
    float m_cornerRadius = 0.0f;
    float m_outlineWidth = 0.0f;
    Color m_outlineColor = Color::Black();
};

}  // namespace engine
