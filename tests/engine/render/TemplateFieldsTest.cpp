#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

using nlohmann::json;

class TemplateFields : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderComponents(registry); }

    template <class T>
    T& Make(const char* type, const json& fields) {
        const auto* factory = registry.Find(type);
        EXPECT_NE(factory, nullptr) << type;
        Component& c = (*factory)(engine.CreateGameObject("obj"), fields, context);
        auto* typed = dynamic_cast<T*>(&c);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    std::string ErrorOf(const char* type, const json& fields) {
        try {
            (*registry.Find(type))(engine.CreateGameObject("obj"), fields, context);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    Engine engine;
    ComponentRegistry registry;
    // The scene module owns the real context; these factories never look inside it, so any
    // storage stands in for one.
    alignas(std::max_align_t) unsigned char contextStorage[1024]{};
    TemplateContext& context = *reinterpret_cast<TemplateContext*>(contextStorage);
};

TEST_F(TemplateFields, CameraFields) {
    auto& c = Make<Camera>("Camera", json::parse(R"({"orthographicSize": 6, "background": "#ff000080"})"));
    EXPECT_FLOAT_EQ(c.GetOrthographicSize(), 6.0f);
    EXPECT_NEAR(c.GetBackgroundColor().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_NE(ErrorOf("Camera", json::parse(R"({"orthographicSize": -1})")).find("orthographicSize"),
              std::string::npos);
}

TEST_F(TemplateFields, SpriteShapesAndMaterial) {
    auto& r = Make<SpriteRenderer>("SpriteRenderer", json::parse(R"({
        "sortingOrder": 4, "flipX": true, "color": [1, 0.5, 0.5],
        "material": {"shader": "Sprites/Black"},
        "shapes": [
          {"type": "polygon", "points": [[0,0],[1,0],[0,1]], "fill": "#00ff00", "outlineWidth": 0.05},
          {"type": "circle", "radius": 0.3, "offset": [0, 0.8], "outline": [0.1, 0.1, 0.1, 1]},
          {"type": "roundedBox", "size": [0.4, 0.6], "cornerRadius": 0.1, "rotation": 15}
        ]})"));
    EXPECT_EQ(r.GetSortingOrder(), 4);
    EXPECT_TRUE(r.GetFlipX());
    EXPECT_EQ(r.GetColor(), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(r.GetMaterial()->GetShaderName(), "Sprites/Black");
    ASSERT_EQ(r.GetShapes().size(), 3u);
    EXPECT_EQ(r.GetShapes()[0].kind, ShapeKind::Polygon);
    EXPECT_EQ(r.GetShapes()[0].points.size(), 3u);
    EXPECT_EQ(r.GetShapes()[0].fill, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(r.GetShapes()[1].offset, glm::vec2(0, 0.8f));
    EXPECT_EQ(r.GetShapes()[2].kind, ShapeKind::RoundedBox);
    EXPECT_FLOAT_EQ(r.GetShapes()[2].rotation, 15.0f);
}

TEST_F(TemplateFields, BadFieldsNameWhatIsWrong) {
    struct Case {
        const char* type;
        const char* fields;
        const char* mentions;
    };
    const Case cases[] = {
        {"SpriteRenderer", R"({"shapes": [{"type": "star"}]})", "shapes[0].type"},
        {"SpriteRenderer", R"({"shapes": [{"type": "polygon", "points": [[0,0],[1,0]]}]})",
         "shapes[0].points"},
        {"SpriteRenderer", R"({"shapes": [{"type": "circle", "fill": "#12"}]})", "shapes[0].fill"},
        {"SpriteRenderer", R"({"sprite": "Sprites/none"})", "sprite"},
        {"LineRenderer", R"({"positions": [[0]]})", "positions[0]"},
        {"ParticleSystem", R"({"shape": "sphere"})", "shape"},
        {"ParticleSystem", R"({"burstCount": -3})", "burstCount"},
        {"Animator", R"({"states": [{"name": "A", "tracks": [{"property": "skew", "keys": [[0, 1]]}]}]})",
         "states[0].tracks[0].property"},
        {"Animator", R"({"states": [{"name": "A", "next": "B"}]})", "'B'"},
        {"Animator", R"({"states": [{"name": "A"}], "default": "Z"})", "default"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.type, json::parse(c.fields));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.fields << " -> " << error;
    }
}

TEST_F(TemplateFields, LineAndParticleFields) {
    auto& l = Make<LineRenderer>("LineRenderer", json::parse(R"({
        "positions": [[0,0],[1,1,2]], "useWorldSpace": false, "startWidth": 0.1, "endWidth": 0.02,
        "color": "#102030"})"));
    EXPECT_EQ(l.GetPositionCount(), 2u);
    EXPECT_EQ(l.GetPosition(1), glm::vec3(1, 1, 2));
    EXPECT_FALSE(l.GetUseWorldSpace());
    EXPECT_FLOAT_EQ(l.GetEndWidth(), 0.02f);

    Engine::ConstructionBatch batch(engine);  // as templates are built: fields before Awake
    auto& p = Make<ParticleSystem>("ParticleSystem", json::parse(R"({
        "burstCount": 8, "lifetime": [0.2, 0.6], "speed": 2, "colors": ["#ff0000", [0, 0, 1, 1]],
        "shape": "cone", "direction": 45, "spread": 30, "look": "square", "playOnAwake": false})"));
    const ParticleSettings& s = p.Settings();
    EXPECT_EQ(s.burstCount, 8);
    EXPECT_FLOAT_EQ(s.lifetimeMax, 0.6f);
    EXPECT_FLOAT_EQ(s.speedMin, 2.0f);
    EXPECT_FLOAT_EQ(s.speedMax, 2.0f);
    EXPECT_EQ(s.colors.size(), 2u);
    EXPECT_EQ(s.shape, EmitShape::Cone);
    EXPECT_EQ(s.look, ParticleLook::Square);
    batch.Close();
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(TemplateFields, AnimatorStatesPlayAfterLoading) {
    GameObject& root = engine.CreateGameObject("Hero");
    engine.CreateGameObject("body", &root.GetTransform());
    Engine::ConstructionBatch batch(engine);
    Component& c = (*registry.Find("Animator"))(root, json::parse(R"({
        "default": "Stand",
        "states": [
          {"name": "Stand", "length": 1, "loop": true},
          {"name": "Cheer", "length": 0.5, "next": "Stand", "tracks": [
            {"path": "body", "property": "position", "keys": [[0, 0, 0], {"t": 0.25, "v": [0, 0.3]}, [0.5, 0, 0]]},
            {"path": "body", "property": "color", "keys": [[0, "#ffffff"], [0.5, 1, 0, 0, 1]]}]}]})"),
                                                context);
    batch.Close();
    auto& a = dynamic_cast<Animator&>(c);
    EXPECT_TRUE(a.IsPlaying("Stand"));
    a.Play("Cheer");
    a.Update(0.25f);
    EXPECT_NEAR(root.GetTransform().Find("body")->GetLocalPosition().y, 0.3f, 1e-5f);
    a.Update(0.3f);
    EXPECT_TRUE(a.IsPlaying("Stand"));
}

TEST_F(TemplateFields, SpriteTextureComesFromResources) {
    const auto dir = std::filesystem::temp_directory_path() / "inkguard-render-res";
    std::filesystem::create_directories(dir / "Resources/Sprites");
    auto& resources = engine.EmplaceSystem<Resources>(dir);
    {
        // A 2x2 red PNG, written by the offscreen target.
        auto target = RenderTarget::CreateOffscreenTarget(2, 2);
        target->BeginFrame(Color::FromBytes(255, 0, 0), WorldView{});
        target->EndFrame();
        ASSERT_TRUE(target->SaveScreenshot(dir / "Resources/Sprites/dot.png"));
    }
    auto& r = Make<SpriteRenderer>("SpriteRenderer",
                                   json::parse(R"({"sprite": "Sprites/dot", "spriteSize": [0.5, 0.5]})"));
    ASSERT_TRUE(r.GetSprite());
    EXPECT_EQ(r.GetSprite()->GetPixel(0, 0), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(r.GetSpriteSize(), glm::vec2(0.5f, 0.5f));
    EXPECT_TRUE(resources.HasLoader<Texture>());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
