// A scene's physics settings switch layer pairs off for as long as the scene holds them.

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/Physics2DSettings.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace engine::test {
namespace {
using namespace engine;

class LayerSettingsTest : public PhysicsTest {
protected:
    // The registry and the context live only for this call. The component belongs to the "Physics"
    // object, so destroying that object takes the settings away with it.
    Physics2DSettings& Settings(const char* fields) {
        ComponentRegistry registry;
        RegisterPhysicsComponents(registry);
        GameObject& go = Make("Physics", {0, 0});
        TemplateContext context(engine, "Scenes/Test.json");
        context.SetRoot(&go);
        context.SetPlace("", "Physics2DSettings");
        return dynamic_cast<Physics2DSettings&>(
            (*registry.Find("Physics2DSettings"))(go, nlohmann::json::parse(fields), context));
    }
    Rigidbody2D& Drop(const std::string& name, float y) {
        Rigidbody2D& b = Ball(name, {0.0f, y}, 0.1f);
        b.GetGameObject().SetLayer(4);
        return b;
    }
};

TEST_F(LayerSettingsTest, BodiesOfALayerSwitchedOffAgainstItselfLandSideBySideNotStacked) {
    // Layer 13 is in neither ignored pair, so the floor still stops bodies of layer 4.
    Floor(0.0f).SetLayer(13);
    Physics2DSettings& settings = Settings(R"({"ignoreLayerCollisions": [[4, 4], [4, 9]]})");
    EXPECT_FALSE(world.GetLayerCollision(4, 4));
    EXPECT_FALSE(world.GetLayerCollision(9, 4));
    EXPECT_TRUE(world.GetLayerCollision(4, 13));
    Rigidbody2D& low = Drop("low", 0.5f);
    // Same x, 0.4 higher: if the balls collided, this one could come to rest on the first at about
    // y = 0.3 instead of 0.1.
    Rigidbody2D& high = Drop("high", 0.9f);
    Step(120);
    EXPECT_NEAR(Pos(low).y, 0.1f, 0.02f) << "on the floor";
    EXPECT_NEAR(Pos(high).y, 0.1f, 0.02f) << "through the other one, onto the floor too";
    EXPECT_TRUE(low.IsSleeping() && high.IsSleeping());

    // The scene goes: the pairs collide again, and a drop lands on top of the others.
    engine.Destroy(settings.GetGameObject());
    // A frame runs between Destroy and the checks, so a removal put off until the frame is done as
    // well.
    Step(1);
    EXPECT_TRUE(world.GetLayerCollision(4, 4));
    EXPECT_TRUE(world.GetLayerCollision(4, 9));
    Rigidbody2D& third = Drop("third", 0.8f);
    Step(120);
    // The radius is 0.1, so the lower two top out near 0.2: a ball resting on them sits near 0.3,
    // one passing through them at 0.1.
    EXPECT_GT(Pos(third).y, 0.25f) << "resting on the two below";
}

}  // namespace
}  // namespace engine::test
