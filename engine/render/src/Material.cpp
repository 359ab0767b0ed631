/*
 * Works out the final colour of fills, outlines and sprites from the shader kind, the material
 * colour and, for the standard kind, the main texture. SetShader turns a name into the kind that
 * the Shade methods branch on.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

void Material::SetShader(std::string shaderName) {
    if (shaderName == kDefaultShader) {
        m_kind = Kind::Default;
    } else if (shaderName == kBlackShader) {
        m_kind = Kind::Black;
    } else if (shaderName == kStandardShader) {
        m_kind = Kind::Standard;
    } else {
        Log::ErrorF("Material: unknown shader '{}', drawing with '{}'", shaderName, kDefaultShader);
        m_kind = Kind::Default;
    }
    // The name is kept as given, even an unknown one that draws as the default.
    m_shaderName = std::move(shaderName);
}

Color Material::ShadeFill(Color fill) const {
    switch (m_kind) {
        case Kind::Black:
            // The colour is fixed, but both alphas still count, so fading works.
            return kNearBlack.WithAlpha(fill.a * m_color.a);
        case Kind::Standard: {
            const Color base =
                m_mainTexture ? m_mainTexture->GetAverageColor().WithAlpha(1.0f) : Color::White();
            // The fill gives only its alpha here; the hue comes from the texture's average and the
            // material.
            return (base * m_color).WithAlpha(fill.a * m_color.a);
        }
        case Kind::Default:
            break;
    }
    return fill * m_color;
}

Color Material::ShadeOutline(Color outline) const {
    if (m_kind == Kind::Black) return kNearBlack.WithAlpha(outline.a * m_color.a);
    return outline.WithAlpha(outline.a * m_color.a);
}

Color Material::ShadeSprite(Color tint) const {
    if (m_kind == Kind::Black) return kNearBlack.WithAlpha(tint.a * m_color.a);
    return tint * m_color;
}

}  // namespace engine
