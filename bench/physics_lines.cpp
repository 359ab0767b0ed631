// 300 drawn-line bodies and 200 small bodies settling on a floor, one physics step per
// iteration: through the engine's PhysicsWorld, and the same scene built straight in Box2D.
// The closing line gives the ratio, the engine's overhead over bare Box2D.
//
// The bare-Box2D half is the point of this program, so it alone outside engine/physics/src
// includes Box2D.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kLines = 300;
constexpr int kSmall = 200;
constexpr int kWarmupSteps = 50;
constexpr float kStep = 0.02f;

struct StrokeShape {
    glm::vec2 at;
    std::vector<glm::vec2> outline;  // local, as the drawing code makes it
};

// A wavy stroke of 30 points, then every ninth point back, shifted: a drawn line's outline.
std::vector<StrokeShape> MakeLines() {
    std::vector<StrokeShape> lines;
    for (int i = 0; i < kLines; ++i) {
        StrokeShape line;
        line.at = {-95.0f + static_cast<float>(i % 100) * 1.9f, 1.0f + static_cast<float>(i / 100) * 0.8f};
        std::vector<glm::vec2> stroke;
        for (int k = 0; k < 30; ++k)
            stroke.emplace_back(k * 0.05f, 0.08f * std::sin(k * 0.4f + static_cast<float>(i)));
        line.outline = stroke;
        for (int k = static_cast<int>(stroke.size()) - 1; k >= 0; k -= 9)
            line.outline.push_back(stroke[k] + glm::vec2(0.04f, 0.03f));
        lines.push_back(std::move(line));
    }
    return lines;
}

glm::vec2 SmallAt(int i) {
    return {-95.5f + static_cast<float>(i % 100) * 1.9f, 4.0f + static_cast<float>(i / 100) * 0.5f};
}

struct EngineScene {
    engine::Engine engine;
    engine::PhysicsWorld* world = nullptr;

    EngineScene() {
        world = &engine.EmplaceSystem<engine::PhysicsWorld>();
        engine::GameObject& floor = engine.CreateGameObject("floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({200.0f, 1.0f});
        for (const StrokeShape& line : MakeLines()) {
            engine::GameObject& go = engine.CreateGameObject("Line");
            go.GetTransform().SetPosition({line.at, 0.0f});
            auto& poly = go.AddComponent<engine::PolygonCollider2D>();
            poly.SetPoints(line.outline);
            poly.SetOffset({-0.015f, -0.015f});
            auto& rb = go.AddComponent<engine::Rigidbody2D>();
            rb.SetMass(90.0f);
            rb.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        }
        for (int i = 0; i < kSmall; ++i) {
            engine::GameObject& go = engine.CreateGameObject("small");
            go.GetTransform().SetPosition({SmallAt(i), 0.0f});
            go.AddComponent<engine::CircleCollider2D>().SetRadius(0.15f);
            go.AddComponent<engine::Rigidbody2D>();
        }
        for (int i = 0; i < kWarmupSteps; ++i) world->FixedStep(kStep);
    }
};

struct RawScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> lines;

    // The same sweep policy as the engine's continuous bodies, so that only overhead differs.
    void Step() {
        for (b2Body* b : lines) {
            const float speed = b->GetLinearVelocity().Length() + 9.81f * kStep;
            b->SetBullet(speed * kStep > 0.02f || std::abs(b->GetAngularVelocity()) * kStep > 0.05f);
        }
        world.Step(kStep, 8, 3);
    }

    RawScene() {
        b2BodyDef floorDef;
        floorDef.position.Set(0.0f, -0.5f);
        b2PolygonShape floorShape;
        floorShape.SetAsBox(100.0f, 0.5f);
        b2FixtureDef floorFixture;
        floorFixture.shape = &floorShape;
        floorFixture.friction = 0.4f;
        world.CreateBody(&floorDef)->CreateFixture(&floorFixture);
        for (const StrokeShape& line : MakeLines()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.angularDamping = 0.05f;
            def.position.Set(line.at.x, line.at.y);
            b2Body* body = world.CreateBody(&def);
            lines.push_back(body);
            for (const engine::ConvexPiece& piece : engine::DecomposeOutline(line.outline).pieces) {
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t k = 0; k < piece.points.size(); ++k)
                    v[k].Set(piece.points[k].x - 0.015f, piece.points[k].y - 0.015f);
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
            md.I *= 90.0f / md.mass;
            md.mass = 90.0f;
            body->SetMassData(&md);
        }
        for (int i = 0; i < kSmall; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.angularDamping = 0.05f;
            def.position.Set(SmallAt(i).x, SmallAt(i).y);
            b2CircleShape circle;
            circle.m_radius = 0.15f;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            b2MassData md;
            body->GetMassData(&md);
            md.I /= md.mass;
            md.mass = 1.0f;
            body->SetMassData(&md);
        }
        for (int i = 0; i < kWarmupSteps; ++i) Step();
    }
};

void BM_EngineStep(benchmark::State& state) {
    auto scene = std::make_unique<EngineScene>();
    for (auto _ : state) scene->world->FixedStep(kStep);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Box2DStep(benchmark::State& state) {
    auto scene = std::make_unique<RawScene>();
    for (auto _ : state) scene->Step();
}
BENCHMARK(BM_Box2DStep)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Prints as usual and keeps each run's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto e = reporter.times.find("BM_EngineStep/iterations:300");
    const auto b = reporter.times.find("BM_Box2DStep/iterations:300");
    if (e != reporter.times.end() && b != reporter.times.end() && b->second > 0.0)
        std::printf("engine step / bare Box2D step: %.2f\n", e->second / b->second);
    benchmark::Shutdown();
    return 0;
}
