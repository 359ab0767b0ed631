/*
 * Feeds JSON field objects to the factories of the render components and checks what arrives in
 * the built components, or the error text that a bad field brings. The tests all go through Build,
 * which looks the factory up by type name and calls it with a context that treats the target
 * object as the root of a template file. Make adds the cast to the concrete type, and ErrorOf
 * turns the exception of a failed build into a string. Where it matters that fields are set before
 * Awake, a test opens a ConstructionBatch first and closes it before it asks about play state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
#include "engine/scene/TemplateContext.h"

namespace engine::test {

namespace {

using nlohmann::json;

class TemplateFields : public ::testing::Test {
protected:
    // gtest makes a new fixture object for each test, so the registry starts out without factories
    // and has to be filled here, before a test calls Build.
    void SetUp() override { RegisterRenderComponents(registry); }

    // As a template file would build it: `target` is the file's root.
    Component& Build(const char* type, GameObject& target, const json& fields) {
        // A type without a factory throws here. From Make the exception ends the test; from
        // ErrorOf it comes back as the text "no factory for ...", which then shows up in the
        // failed comparison.
        const auto* factory = registry.Find(type);
        if (!factory) throw std::runtime_error(std::string("no factory for ") + type);
        // This path is the start of the messages the tests expect, so changing it means changing
        // the full text compared in CameraFields.
        TemplateContext context(engine, "Prefabs/FX/test.json");
        context.SetRoot(&target);
        // The place tells the context where in the file the fields stand; it is what lets a
        // message name the object and, from `type`, the component.
        context.SetPlace("", type);
        return (*factory)(target, fields, context);
    }

    // Builds on a new object, so two calls in one test never share components. The cast is made on
    // a pointer because that yields null for a wrong type, which the EXPECT can report, where a
    // cast on a reference would throw.
    template <class T>
    T& Make(const char* type, const json& fields) {
        auto* typed = dynamic_cast<T*>(&Build(type, engine.CreateGameObject("obj"), fields));
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    // Gives the message of the exception, and a string without any message if the build went
    // through. A bad field that is accepted by mistake therefore fails the caller's comparison
    // instead of passing unnoticed. Each call uses its own object, so what a failed build leaves
    // behind doesn't reach the next case.
    std::string ErrorOf(const char* type, const json& fields) {
        try {
            Build(type, engine.CreateGameObject("obj"), fields);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    Engine engine;
    ComponentRegistry registry;
};

TEST_F(TemplateFields, CameraFields) {
    auto& c = Make<Camera>("Camera", json::parse(R"({"orthographicSize": 6, "background": "#ff000080"})"));
    EXPECT_FLOAT_EQ(c.GetOrthographicSize(), 6.0f);
    // The last two of the eight hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(c.GetBackgroundColor().a, 128.0f / 255.0f, 1e-6f);
    // Compared as a whole, unlike the cases in BadFieldsNameWhatIsWrong, so that the layout of a
    // message is pinned once: file, object, component, field, fault.
    EXPECT_EQ(ErrorOf("Camera", json::parse(R"({"orthographicSize": -1})")),
              "Prefabs/FX/test.json: object \"(root)\", component \"Camera\", field \"orthographicSize\": "
              "must be above 0, got -1");
}

TEST_F(TemplateFields, SpriteShapesAndMaterial) {
    // Mixes the accepted ways to write a colour (hex string, three numbers, four numbers) and
    // leaves different fields out of each shape, so optional fields are exercised along with the
    // given ones.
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
    // Three numbers make an opaque colour: the alpha that isn't given becomes 1.
    EXPECT_EQ(r.GetColor(), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(r.GetMaterial()->GetShaderName(), "Sprites/Black");
    ASSERT_EQ(r.GetShapes().size(), 3u);
    // Shapes keep the order of the JSON array, which is why they can be checked by index.
    EXPECT_EQ(r.GetShapes()[0].kind, ShapeKind::Polygon);
    EXPECT_EQ(r.GetShapes()[0].points.size(), 3u);
    EXPECT_EQ(r.GetShapes()[0].fill, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(r.GetShapes()[1].offset, glm::vec2(0, 0.8f));
    EXPECT_EQ(r.GetShapes()[2].kind, ShapeKind::RoundedBox);
    EXPECT_FLOAT_EQ(r.GetShapes()[2].rotation, 15.0f);
}

// Each case holds one fault and the part of the message that must name it. Only a part is
// compared, so the list of allowed values or the echoed input may follow it.
TEST_F(TemplateFields, BadFieldsNameWhatIsWrong) {
    struct Case {
        const char* type;
        const char* fields;
        const char* mentions;
    };
    // The field path leads to the innermost faulty value, with indexes for arrays and dots for
    // members. In the Animator case with the keys [[0, 1]], the 0 is the key's time and the 1
    // stands where a position needs [x, y], so the fault is at keys[0][1]; a key written as an
    // object is blamed at keys[0].v instead. The cases with "next" and "default" hold well-formed
    // fields whose fault only shows against the names of all the states.
    const Case cases[] = {
        {"SpriteRenderer", R"({"shapes": [{"type": "star"}]})",
         "component \"SpriteRenderer\", field \"shapes[0].type\": expected one of \"polygon\", \"circle\", "
         "\"roundedBox\", got \"star\""},
        {"SpriteRenderer", R"({"shapes": [{"type": "polygon", "points": [[0,0],[1,0]]}]})",
         "field \"shapes[0].points\": a polygon needs at least three"},
        {"SpriteRenderer", R"({"shapes": [{"type": "polygon", "points": [[0,0],[1,0],[1]]}]})",
         "field \"shapes[0].points[2]\": expected [x, y]"},
        {"SpriteRenderer", R"({"shapes": [{"type": "circle", "fill": "#12"}]})",
         "field \"shapes[0].fill\": expected a colour"},
        {"SpriteRenderer", R"({"shapes": {"type": "circle"}})", "field \"shapes\": expected an array"},
        {"SpriteRenderer", R"({"sprite": "Sprites/none"})", "field \"sprite\": no resources"},
        {"LineRenderer", R"({"material": {"shader": "Sprites/Glow"}})",
         "field \"material.shader\": expected one of \"Sprites/Default\", \"Sprites/Black\", \"Standard\""},
        {"SpriteRenderer", R"({"material": {"color": [2, 0, 0]}})",
         "field \"material.color\": expected a colour"},
        {"SpriteRenderer", R"({"sortingOrder": 1.5})", "field \"sortingOrder\": expected an integer"},
        {"LineRenderer", R"({"positions": [[0]]})", "field \"positions[0]\": expected [x, y] or [x, y, z]"},
        {"ParticleSystem", R"({"shape": "sphere"})", "field \"shape\": expected one of \"point\""},
        {"ParticleSystem", R"({"burstCount": -3})", "field \"burstCount\": must be at least 0, got -3"},
        {"ParticleSystem", R"({"lifetime": [1, 2, 3]})",
         "field \"lifetime\": expected a number or [min, max]"},
        {"ParticleSystem", R"({"colors": []})", "field \"colors\": needs at least one colour"},
        {"ParticleSystem", R"({"colors": ["#fff", "red"]})", "field \"colors[1]\": expected a colour"},
        {"Animator", R"({"states": [{"name": "A", "tracks": [{"property": "skew", "keys": [[0, 1]]}]}]})",
         "field \"states[0].tracks[0].property\": expected one of"},
        {"Animator", R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [[0, 1]]}]}]})",
         "field \"states[0].tracks[0].keys[0][1]\": expected [x, y]"},
        {"Animator",
         R"({"states": [{"name": "A", "tracks": [{"property": "rotation", "keys": [{"t": 0}]}]}]})",
         "field \"states[0].tracks[0].keys[0].v\": is required"},
        {"Animator", R"({"states": [{"name": "A", "tracks": [{"property": "rotation"}]}]})",
         "field \"states[0].tracks[0].keys\": a track needs at least one key"},
        {"Animator", R"({"states": [{"length": 1}]})", "field \"states[0].name\": is required"},
        {"Animator", R"({"states": [{"name": "A", "length": 0}]})",
         "field \"states[0].length\": must be above 0"},
        {"Animator", R"({"states": [{"name": "A", "next": "B"}]})",
         "field \"states\": state \"A\" moves on to unknown state \"B\""},
        {"Animator", R"({"states": [{"name": "A"}], "default": "Z"})",
         "field \"default\": no state named \"Z\""},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.type, json::parse(c.fields));
        // An EXPECT, so one wrong message doesn't hide the rest; the fields are printed because
        // the cases have no names.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.fields << " -> " << error;
    }
}

TEST_F(TemplateFields, LineAndParticleFields) {
    auto& l = Make<LineRenderer>("LineRenderer", json::parse(R"({
        "positions": [[0,0],[1,1,2]], "useWorldSpace": false, "startWidth": 0.1, "endWidth": 0.02,
        "color": "#102030"})"));
    EXPECT_EQ(l.GetPositionCount(), 2u);
    // A position takes two or three numbers; this one has all three, so its z must come through.
    EXPECT_EQ(l.GetPosition(1), glm::vec3(1, 1, 2));
    EXPECT_FALSE(l.GetUseWorldSpace());
    EXPECT_FLOAT_EQ(l.GetEndWidth(), 0.02f);

    Engine::ConstructionBatch batch(engine);  // as templates are built: fields before Awake
    // A range may be a pair or a single number: "lifetime" gives 0.2 as minimum and 0.6 as
    // maximum, while "speed": 2 sets both ends to 2.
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
    // Closing the batch lets the component wake. Only after that does IsPlaying say something
    // about "playOnAwake": before Awake it couldn't have started yet.
    batch.Close();
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(TemplateFields, AnimatorStatesPlayAfterLoading) {
    GameObject& root = engine.CreateGameObject("Hero");
    // The tracks address this child by the path "body", so it is created before the Animator and
    // is there whenever the path is looked up.
    engine.CreateGameObject("body", &root.GetTransform());
    Engine::ConstructionBatch batch(engine);
    // Keys come in two forms: a flat array with the time first, as in [0.5, 0, 0] for position (0,
    // 0) at 0.5 s, or an object with "t" and "v". A colour value may likewise be a hex string or
    // its numbers written straight after the time.
    Component& c = Build("Animator", root, json::parse(R"({
        "default": "Stand",
        "states": [
          {"name": "Stand", "length": 1, "loop": true},
          {"name": "Cheer", "length": 0.5, "next": "Stand", "tracks": [
            {"path": "body", "property": "position", "keys": [[0, 0, 0], {"t": 0.25, "v": [0, 0.3]}, [0.5, 0, 0]]},
            {"path": "body", "property": "color", "keys": [[0, "#ffffff"], [0.5, 1, 0, 0, 1]]}]}]})"));
    batch.Close();
    auto& a = dynamic_cast<Animator&>(c);
    EXPECT_TRUE(a.IsPlaying("Stand"));
    a.Play("Cheer");
    // Lands exactly on the middle key, at 0.25 s, so the expected height is that key's 0.3 and
    // doesn't depend on how values between keys are eased.
    a.Update(0.25f);
    EXPECT_NEAR(root.GetTransform().Find("body")->GetLocalPosition().y, 0.3f, 1e-5f);
    // 0.25 + 0.3 = 0.55 s is past the 0.5 s length of "Cheer", so its "next" must have taken over.
    a.Update(0.3f);
    EXPECT_TRUE(a.IsPlaying("Stand"));
}

TEST_F(TemplateFields, SpriteTextureComesFromResources) {
    const auto dir = std::filesystem::temp_directory_path() / "inkguard-render-res";
    std::filesystem::create_directories(dir / "Resources/Sprites");
    // The sprite is named by a resource path, so the Resources system has to be in the engine
    // before the component is built. "Sprites/dot" stands for Resources/Sprites/dot.png below this
    // directory.
    auto& resources = engine.EmplaceSystem<Resources>(dir);
    {
        // A 2x2 red PNG, written by the offscreen target.
        auto target = RenderTarget::CreateOffscreenTarget(2, 2);
        // Nothing is drawn between begin and end: the clear colour alone makes the red picture.
        // The frame must be finished before the screenshot, which needs one to save.
        target->BeginFrame(Color::FromBytes(255, 0, 0), WorldView{});
        target->EndFrame();
        ASSERT_TRUE(target->SaveScreenshot(dir / "Resources/Sprites/dot.png"));
    }
    auto& r = Make<SpriteRenderer>("SpriteRenderer",
                                   json::parse(R"({"sprite": "Sprites/dot", "spriteSize": [0.5, 0.5]})"));
    ASSERT_TRUE(r.GetSprite());
    EXPECT_EQ(r.GetSprite()->GetPixel(0, 0), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(r.GetSpriteSize(), glm::vec2(0.5f, 0.5f));
    // The test registers no Texture loader itself, so this shows that building the render
    // component saw to it.
    EXPECT_TRUE(resources.HasLoader<Texture>());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
