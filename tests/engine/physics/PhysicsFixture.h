#pragma once
// A small world for the physics tests: an engine with the physics system, helpers that make
// bodies and floors, and a probe that records the contact moments it receives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::test {

struct ContactProbe : engine::Component {
    int collisionEnter = 0, collisionStay = 0, triggerEnter = 0, triggerStay = 0;
    std::vector<std::string> others;  // names of the other objects, in order of arrival
    engine::Collision2D lastCollision;
    std::function<void(ContactProbe&, const std::string& other)> onEnter;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        ++collisionEnter;
        lastCollision = c;
        others.push_back(c.gameObject->GetName());
        if (onEnter) onEnter(*this, c.gameObject->GetName());
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        ++collisionStay;
        lastCollision = c;
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        ++triggerEnter;
        others.push_back(other.GetName());
        if (onEnter) onEnter(*this, other.GetName());
    }
    void OnTriggerStay2D(engine::Collider2D&) override { ++triggerStay; }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(engine.EmplaceSystem<engine::PhysicsWorld>()) {}

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }

    engine::GameObject& Make(const std::string& name, glm::vec2 at, engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine.CreateGameObject(name, parent);
        go.GetTransform().SetPosition({at, 0.0f});
        return go;
    }
    engine::GameObject& Floor(float topY = 0.0f, float width = 20.0f) {
        engine::GameObject& go = Make("floor", {0.0f, topY - 0.5f});
        go.AddComponent<engine::BoxCollider2D>().SetSize({width, 1.0f});
        return go;
    }
    engine::Rigidbody2D& Ball(const std::string& name, glm::vec2 at, float radius = 0.25f) {
        engine::GameObject& go = Make(name, at);
        go.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        return go.AddComponent<engine::Rigidbody2D>();
    }
    static glm::vec2 Pos(const engine::Component& c) {
        const glm::vec3 p = c.GetTransform().GetPosition();
        return {p.x, p.y};
    }

    engine::Engine engine;
    engine::PhysicsWorld& world;
};

}  // namespace engine::test

namespace engine::test {

// A finished stroke's collider outline: the stroke, then every ninth point from the end
// backwards, shifted by (0.04, 0.03).
inline std::vector<glm::vec2> StrokeOutline(const std::vector<glm::vec2>& stroke) {
    std::vector<glm::vec2> out = stroke;
    for (int i = static_cast<int>(stroke.size()) - 1; i >= 0; i -= 9)
        out.push_back(stroke[i] + glm::vec2(0.04f, 0.03f));
    return out;
}

// A finished line as the drawing code builds it: outline, offset, a heavy continuous body; held
// still in place when not `dynamic`.
inline engine::Rigidbody2D& AddLineBody(engine::GameObject& go, const std::vector<glm::vec2>& stroke,
                                        bool dynamic = true) {
    auto& poly = go.AddComponent<engine::PolygonCollider2D>();
    poly.SetPoints(StrokeOutline(stroke));
    poly.SetOffset({-0.015f, -0.015f});
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetUseAutoMass(false);
    rb.SetMass(90.0f);
    rb.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    if (!dynamic) rb.SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    return rb;
}

}  // namespace engine::test
