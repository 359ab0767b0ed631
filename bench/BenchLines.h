#pragma once
// Drawn lines for the physics benchmarks, built twice: as the game builds them (collider, heavy
// continuous body and LineRenderer on one object) and straight in Box2D from the same convex
// pieces, so that a ratio of the two shows what the engine adds.
//
// Comparing against bare Box2D is the point of these programs, so they alone outside
// engine/physics/src include Box2D.

#include <box2d/box2d.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace bench {

inline constexpr float kLineMass = 90.0f;
inline constexpr glm::vec2 kLineOffset{-0.015f, -0.015f};
inline constexpr float kLineWidth = 0.05f;

// The collider outline of a finished stroke: the stroke, then every ninth point from its end
// backwards, shifted.
inline std::vector<glm::vec2> StrokeOutline(std::span<const glm::vec2> stroke) {
    std::vector<glm::vec2> out(stroke.begin(), stroke.end());
    for (int k = static_cast<int>(stroke.size()) - 1; k >= 0; k -= 9)
        out.push_back(stroke[static_cast<size_t>(k)] + glm::vec2(0.04f, 0.03f));
    return out;
}

// A gently wavy stroke of `points` points 0.05 apart, starting at the origin.
inline std::vector<glm::vec2> WavyStroke(int points, float phase) {
    std::vector<glm::vec2> stroke;
    for (int k = 0; k < points; ++k)
        stroke.emplace_back(static_cast<float>(k) * 0.05f,
                            0.08f * std::sin(static_cast<float>(k) * 0.4f + phase));
    return stroke;
}

enum class LineParts { ColliderAndBody, WithRenderer };

// A finished line as the drawing code leaves it, at `at` with the stroke in local space.
inline engine::GameObject& MakeGameLine(engine::Engine& engine, glm::vec2 at,
                                        std::span<const glm::vec2> stroke, LineParts parts) {
    engine::GameObject& go = engine.CreateGameObject("Line");
    go.GetTransform().SetPosition({at, 0.0f});
    if (parts == LineParts::WithRenderer) {
        auto& renderer = go.AddComponent<engine::LineRenderer>();
        renderer.SetUseWorldSpace(false);
        renderer.SetWidth(kLineWidth);
        std::vector<glm::vec3> positions;
        for (const glm::vec2& p : stroke) positions.emplace_back(p, 0.0f);
        renderer.SetPositions(positions);
    }
    auto& poly = go.AddComponent<engine::PolygonCollider2D>();
    poly.SetOffset(kLineOffset);
    poly.SetPoints(StrokeOutline(stroke));
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetUseAutoMass(false);
    rb.SetMass(kLineMass);
    rb.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    return go;
}

// The same line straight in Box2D: the same pieces, mass and friction, no sweeping.
inline b2Body* MakeRawLine(b2World& world, glm::vec2 at, std::span<const glm::vec2> stroke) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.angularDamping = 0.05f;
    def.position.Set(at.x, at.y);
    b2Body* body = world.CreateBody(&def);
    for (const engine::ConvexPiece& piece : engine::DecomposeOutline(StrokeOutline(stroke)).pieces) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t k = 0; k < piece.points.size(); ++k)
            v[k].Set(piece.points[k].x + kLineOffset.x, piece.points[k].y + kLineOffset.y);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(piece.points.size()));
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1.0f;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    }
    b2MassData md;
    body->GetMassData(&md);
    md.I *= kLineMass / md.mass;
    md.mass = kLineMass;
    body->SetMassData(&md);
    return body;
}

// A static floor of the given width whose top is at y = 0.
inline void MakeRawFloor(b2World& world, float width) {
    b2BodyDef def;
    def.position.Set(0.0f, -0.5f);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f * width, 0.5f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0.4f;
    world.CreateBody(&def)->CreateFixture(&fd);
}

}  // namespace bench
