#pragma once
// A line of UTF-8 text, vertically centred in its rectangle and aligned horizontally. The size is
// in canvas units and follows the canvas and Transform scale; the glyphs stay upright when the
// element is rotated (the anchor point turns with it).

#include <glm/glm.hpp>

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    TextAlign GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAlign a) { m_alignment = a; }
    // Shrinks the text to the rectangle's width when it would not fit.
    bool GetShrinkToFit() const { return m_shrinkToFit; }
    void SetShrinkToFit(bool b) { m_shrinkToFit = b; }

    // Canvas units; 0 draws no outline.
    float GetOutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float w) { m_outlineWidth = w; }
    Color GetOutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Color c) { m_outlineColor = c; }
    // Canvas units, y up; (0, 0) draws no shadow.
    glm::vec2 GetShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(glm::vec2 o) { m_shadowOffset = o; }
    Color GetShadowColor() const { return m_shadowColor; }
    void SetShadowColor(Color c) { m_shadowColor = c; }

    // The pixel size the text is drawn at with this painter's font, after shrinking to fit.
    float GetDrawnPixelSize(Painter& painter) const;

protected:
    void DrawGraphic(Painter& painter, const UiLayout& layout, Color tint) override;

private:
    float PixelSizeFor(Painter& painter, const UiLayout& layout) const;

    std::string m_text;
    float m_fontSize = 32.0f;
    TextAlign m_alignment = TextAlign::Center;
    bool m_shrinkToFit = false;
    float m_outlineWidth = 0.0f;
    Color m_outlineColor = Color::Black();
    glm::vec2 m_shadowOffset{0.0f};
    Color m_shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
};

}  // namespace engine
