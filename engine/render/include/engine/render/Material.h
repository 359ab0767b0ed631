#pragma once
// How a renderer turns its authored colours into pixels. The shader is chosen by name:
//   "Sprites/Default"  the shapes' own colours times the material colour; sprites tinted.
//   "Sprites/Black"    every shape, outline and sprite in near-black (a burnt, blackened look),
//                      keeping each one's alpha.
//   "Standard"         flat-lit: every shape filled with the main texture's mean colour (the
//                      material colour without a texture) times the material colour; outlines kept.
// An unknown name draws like "Sprites/Default" and is logged once when set.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

class Texture;

class Material {
public:
    static constexpr std::string_view kDefaultShader = "Sprites/Default";
    static constexpr std::string_view kBlackShader = "Sprites/Black";
    static constexpr std::string_view kStandardShader = "Standard";
    static constexpr Color kNearBlack{0.07f, 0.06f, 0.08f, 1.0f};

    Material() = default;
    explicit Material(std::string shaderName) { SetShader(std::move(shaderName)); }

    const std::string& GetShaderName() const { return m_shaderName; }
    void SetShader(std::string shaderName);

    const std::shared_ptr<const Texture>& GetMainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { m_mainTexture = std::move(texture); }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    // The colour a shape's fill, a shape's outline or a sprite's tint is drawn with.
    Color ShadeFill(Color fill) const;
    Color ShadeOutline(Color outline) const;
    Color ShadeSprite(Color tint) const;

private:
    enum class Kind { Default, Black, Standard };
    std::string m_shaderName{kDefaultShader};
    Kind m_kind = Kind::Default;
    std::shared_ptr<const Texture> m_mainTexture;
    Color m_color = Color::White();
};

}  // namespace engine
