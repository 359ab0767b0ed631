/*
 * Checks how JSON fields become physics components. Build looks up a factory by type name, hands
 * it an object, the parsed fields and a context, and returns the component, whose getters the
 * tests then read. Fields that do not fit must end in an exception whose text says where the
 * trouble is and what was expected. Build lets such exceptions through, so a test can either catch
 * them or require that none is thrown.
 */
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace engine::test {
namespace {
using namespace engine;

class PhysicsRegistryTest : public PhysicsTest {
protected:
    // GoogleTest makes a new fixture for each test, so every test starts with a freshly filled
    // registry.
    PhysicsRegistryTest() { RegisterPhysicsComponents(registry); }
    Component& Build(GameObject& go, const char* type, const char* fields) {
        const ComponentRegistry::Factory* f = registry.Find(type);
        // An unregistered type gives an error that names it instead of a call through null. Its
        // text matches none of the expected messages below, so a lost registration fails that test
        // too.
        if (!f) throw std::runtime_error(std::string("no factory for ") + type);
        // As a template file would build it: `go` is the file's root.
        TemplateContext context(go.GetEngine(), "Prefabs/Props/test.json");
        context.SetRoot(&go);
        context.SetPlace("", type);
        // The parsed JSON and the context end with this call, so a component must not hold on to
        // references into either.
        return (*f)(go, nlohmann::json::parse(fields), context);
    }
    ComponentRegistry registry;
};

TEST_F(PhysicsRegistryTest, BuildsBodiesAndCollidersFromTheirFields) {
    GameObject& go = Make("hero", {0, 3});
    // A cast to a reference throws std::bad_cast when the factory built another type, so the test
    // fails here and not on a null pointer later.
    auto& capsule = dynamic_cast<CapsuleCollider2D&>(
        Build(go, "CapsuleCollider2D",
              R"({"size": [0.4, 1.2], "direction": "Vertical", "offset": [0, 0.1],
            "material": {"friction": 0.2, "bounciness": 0.5}})"));
    EXPECT_EQ(capsule.GetSize(), glm::vec2(0.4f, 1.2f));
    EXPECT_EQ(capsule.GetOffset(), glm::vec2(0.0f, 0.1f));
    EXPECT_FLOAT_EQ(capsule.GetSharedMaterial()->bounciness, 0.5f);
    auto& rb = dynamic_cast<Rigidbody2D&>(Build(
        go, "Rigidbody2D",
        R"({"mass": 5, "freezeRotation": true, "simulated": false, "gravityScale": 0.5, "continuous": true})"));
    EXPECT_FLOAT_EQ(rb.GetMass(), 5.0f);
    EXPECT_FALSE(rb.IsSimulated());
    EXPECT_EQ(rb.GetConstraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(rb.GetCollisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    auto& poly = dynamic_cast<PolygonCollider2D&>(Build(
        Make("rock", {0, 0}), "PolygonCollider2D", R"({"points": [[0,0],[1,0],[0,1]], "isTrigger": true})"));
    EXPECT_EQ(poly.GetPointCount(), 3);
    EXPECT_TRUE(poly.IsTrigger());
    // Equal material values share one material.
    auto& box = dynamic_cast<BoxCollider2D&>(
        Build(Make("b", {0, 0}), "BoxCollider2D", R"({"material": {"friction": 0.2, "bounciness": 0.5}})"));
    // This compares identity, not values: the box and the capsule sit on different objects but
    // hold the same material, so a change made through one would show on both.
    EXPECT_EQ(box.GetSharedMaterial(), capsule.GetSharedMaterial());
}

TEST_F(PhysicsRegistryTest, ABadFieldNamesTheComponentAndTheField) {
    struct Case {
        const char* type;
        const char* fields;
        const char* mentions;
    };
    // `mentions` only has to occur somewhere in the message. Indices in field paths count from 0,
    // so the bad second point of [[0, 0], [1, "a"]] is points[1]. In [4, 4] the first element is a
    // number and not a pair, hence the complaint about [0].
    const Case cases[] = {
        {"Rigidbody2D", R"({"mas": 5})", "component \"Rigidbody2D\", field \"mas\": unknown field"},
        {"Rigidbody2D", R"({"mass": "heavy"})", "field \"mass\": expected a number"},
        {"Rigidbody2D", R"({"mass": 0})", "field \"mass\": must be above 0"},
        {"Rigidbody2D", R"({"bodyType": "Static"})",
         "field \"bodyType\": expected one of \"Dynamic\", \"Kinematic\", got \"Static\""},
        {"BoxCollider2D", R"({"size": [1]})", "component \"BoxCollider2D\", field \"size\": expected [x, y]"},
        {"CircleCollider2D", R"({"isTrigger": 1})", "field \"isTrigger\": expected true or false"},
        {"PolygonCollider2D", R"({"points": [[0, 0], [1, "a"]]})", "field \"points[1]\": expected [x, y]"},
        {"CapsuleCollider2D", R"({"direction": "Diagonal"})", "field \"direction\": expected one of"},
        {"BoxCollider2D", R"({"material": {"grip": 1}})", "field \"material.grip\": unknown field"},
        {"BoxCollider2D", R"({"material": 0.5})", "field \"material\": expected an object"},
        {"BoxCollider2D", R"({"material": {"friction": "high"}})",
         "field \"material.friction\": expected a number"},
        {"BoxCollider2D", R"([1, 2])", "component \"BoxCollider2D\": expected an object of fields"},
        {"Physics2DSettings", R"({"ignoreLayerCollisions": [[4]]})",
         "field \"ignoreLayerCollisions[0]\": expected two layers [a, b], got [4]"},
        {"Physics2DSettings", R"({"ignoreLayerCollisions": [[4, 16]]})",
         "field \"ignoreLayerCollisions[0]\": a physics layer is 0-15, got 16"},
        {"Physics2DSettings", R"({"ignoreLayerCollisions": [4, 4]})",
         "field \"ignoreLayerCollisions[0]\": expected an array"},
        {"Physics2DSettings", R"({"ignoreLayerCollisions": [[4, "water"]]})",
         "field \"ignoreLayerCollisions[0][1]\""},
    };
    for (const Case& c : cases) {
        GameObject& go = Make("x", {0, 0});
        try {
            Build(go, c.type, c.fields);
            // Reached only when Build accepted the fields. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.type << " " << c.fields;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A template hands each factory its whole component entry, the type name included.
TEST_F(PhysicsRegistryTest, TheTypeNameBesideTheFieldsIsAccepted) {
    // "type" has to be let through even though other unknown fields are refused. It is the only
    // field given, so each component must also build from its defaults, a polygon without points
    // included.
    for (const char* t : {"BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D", "PolygonCollider2D",
                          "Rigidbody2D", "Physics2DSettings"}) {
        // The raw string ends at the first )" and leaves an open quote for the name: for
        // BoxCollider2D the result is {"type": "BoxCollider2D"}.
        const std::string fields = std::string(R"({"type": ")") + t + "\"}";
        EXPECT_NO_THROW(Build(Make(t, {0, 0}), t, fields.c_str())) << t;
    }
}

}  // namespace
}  // namespace engine::test
