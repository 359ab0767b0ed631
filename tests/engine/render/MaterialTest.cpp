/*
 * Checks how a material changes the colours that sprites and lines are painted with. Each drawing
 * test sets up one object, draws it with or without a material and reads the pixel at its centre.
 * The material is set before the draw whose frame is checked, and the test on an unknown shader
 * name reads the log and the shaded colour without drawing.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

class Materials : public RenderFixture {
protected:
    SpriteRenderer& Figure() {
        auto& r = engine.CreateGameObject("Figure").AddComponent<SpriteRenderer>();
        Shape body;
        body.kind = ShapeKind::RoundedBox;
        body.size = {2.0f, 2.0f};
        body.fill = Color::FromBytes(250, 200, 60);
        body.outlineWidth = 0.1f;
        body.outline = Color::FromBytes(30, 30, 30);
        r.AddShape(body);
        return r;
    }
};

TEST_F(Materials, BlackMaterialTurnsTheFigureNearBlack) {
    SpriteRenderer& r = Figure();
    auto before = Draw();
    EXPECT_TRUE(Near(At(*before, *camera, {0, 0}), Color::FromBytes(250, 200, 60)));
    r.SetMaterial(std::make_shared<Material>(std::string(Material::kBlackShader)));
    auto after = Draw();
    const Color c = At(*after, *camera, {0, 0});
    // Near black, not pure black: the three channels together may reach 0.3, an average of 0.1
    // each.
    EXPECT_LT(c.r + c.g + c.b, 0.3f);
    EXPECT_TRUE(Near(At(*after, *camera, {2.0f, 0.0f}), Color::White())) << "only the figure changes";
}

TEST_F(Materials, StandardShaderFillsWithTheMainTextureColour) {
    SpriteRenderer& r = Figure();
    auto mat = std::make_shared<Material>(std::string(Material::kStandardShader));
    std::vector<uint8_t> px;
    // Four identical RGBA pixels fill the 2 by 2 texture, so the result does not depend on which
    // one is sampled.
    for (int i = 0; i < 4; ++i) px.insert(px.end(), {40, 20, 60, 255});
    mat->SetMainTexture(std::make_shared<Texture>(2, 2, std::move(px)));
    r.SetMaterial(mat);
    EXPECT_TRUE(Near(At(*Draw(), *camera, {0, 0}), Color::FromBytes(40, 20, 60)));
}

TEST_F(Materials, TintAndMaterialColourMultiply) {
    SpriteRenderer& r = Figure();
    r.SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    auto mat = std::make_shared<Material>();
    mat->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    r.SetMaterial(mat);
    // Each channel is fill times tint times material: 250 * 1 * 0.5 = 125, 200 * 0.5 * 1 = 100,
    // and 60 stays as it is.
    EXPECT_TRUE(Near(At(*Draw(), *camera, {0, 0}), Color::FromBytes(125, 100, 60)));
}

TEST_F(Materials, UnknownShaderIsLoggedAndDrawsLikeTheDefault) {
    LogCapture log;
    // Built after the log capture, which has to be in place to see what construction reports.
    Material m("Custom/Glow");
    EXPECT_EQ(m.GetShaderName(), "Custom/Glow");
    EXPECT_TRUE(LinesWith(log, "Custom/Glow") > 0);
    EXPECT_EQ(m.ShadeFill(Color::FromBytes(10, 20, 30)), Color::FromBytes(10, 20, 30));
}

TEST_F(Materials, LineSharesTheMaterialSwap) {
    auto& l = engine.CreateGameObject("Line").AddComponent<LineRenderer>();
    const glm::vec3 pts[] = {{-1, 0, 0}, {1, 0, 0}};
    l.SetPositions(pts);
    l.SetWidth(0.3f);
    l.SetColor(Color::FromBytes(255, 0, 0));
    EXPECT_TRUE(Near(At(*Draw(), *camera, {0, 0}), Color::FromBytes(255, 0, 0)));
    l.SetMaterial(std::make_shared<Material>(std::string(Material::kBlackShader)));
    const Color c = At(*Draw(), *camera, {0, 0});
    EXPECT_LT(c.r + c.g + c.b, 0.3f);
}

}  // namespace
}  // namespace engine::test
