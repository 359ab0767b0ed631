// 300 drawn-line bodies and 200 small bodies settling on a floor, one physics step per
// iteration: through the engine's PhysicsWorld (lines with collider and body, and lines as the
// game makes them, with their LineRenderer too) and the same scene built straight in Box2D with
// the same sweeping rule, so that only the engine's own work differs. Then the 300 lines alone,
// resting and asleep, against bare Box2D's step over the same sleeping bodies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "BenchLines.h"
#include "BenchTimes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kLines = 300;
constexpr int kSmall = 200;
constexpr int kWarmupSteps = 50;
constexpr int kRestSteps = 200;  // long enough for every line to fall asleep
constexpr float kStep = 0.02f;
constexpr float kFloorWidth = 600.0f;

enum class Layout { Rows, SideBySide };

// Three rows that fall onto each other; or one row just above the floor, to rest at once.
glm::vec2 LineAt(int i, Layout layout) {
    if (layout == Layout::SideBySide) return {-285.0f + static_cast<float>(i) * 1.9f, 0.2f};
    return {-95.0f + static_cast<float>(i % 100) * 1.9f, 1.0f + static_cast<float>(i / 100) * 0.8f};
}
glm::vec2 SmallAt(int i) {
    return {-95.5f + static_cast<float>(i % 100) * 1.9f, 4.0f + static_cast<float>(i / 100) * 0.5f};
}
std::vector<glm::vec2> LineStroke(int i) {
    return bench::WavyStroke(30, static_cast<float>(i));
}

struct EngineScene {
    engine::Engine engine;
    engine::PhysicsWorld* world = nullptr;

    EngineScene(bench::LineParts parts, Layout layout, int small, int settle) {
        world = &engine.EmplaceSystem<engine::PhysicsWorld>();
        engine::GameObject& floor = engine.CreateGameObject("floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({kFloorWidth, 1.0f});
        for (int i = 0; i < kLines; ++i) bench::MakeGameLine(engine, LineAt(i, layout), LineStroke(i), parts);
        for (int i = 0; i < small; ++i) {
            engine::GameObject& go = engine.CreateGameObject("small");
            go.GetTransform().SetPosition({SmallAt(i), 0.0f});
            go.AddComponent<engine::CircleCollider2D>().SetRadius(0.15f);
            go.AddComponent<engine::Rigidbody2D>();
        }
        for (int i = 0; i < settle; ++i) world->FixedStep(kStep);
    }
};

struct RawScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> lines, small;

    // The engine's sweeping rule, so that only its overhead differs: a body is swept in a step
    // where it is fast and touches nothing it could pile on (lines: nothing dynamic).
    void Sweep(const std::vector<b2Body*>& bodies, bool continuous) {
        for (b2Body* b : bodies) {
            bool sweep = false;
            if (b->IsAwake()) {
                const float speed = b->GetLinearVelocity().Length() + 9.81f * kStep;
                sweep = speed * kStep > 0.02f || std::abs(b->GetAngularVelocity()) * kStep > 0.05f;
                for (b2ContactEdge* e = b->GetContactList(); sweep && e; e = e->next)
                    if (e->contact->IsTouching() && (!continuous || e->other->GetType() == b2_dynamicBody))
                        sweep = false;
            }
            if (sweep != b->IsBullet()) b->SetBullet(sweep);
        }
    }
    void Step(bool sweeping = true) {
        if (sweeping) {
            Sweep(lines, true);
            Sweep(small, false);
        }
        world.Step(kStep, 8, 3);
    }

    RawScene(Layout layout, int smallCount, int settle, bool sweeping) {
        bench::MakeRawFloor(world, kFloorWidth);
        for (int i = 0; i < kLines; ++i)
            lines.push_back(bench::MakeRawLine(world, LineAt(i, layout), LineStroke(i)));
        for (int i = 0; i < smallCount; ++i) {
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
            small.push_back(body);
        }
        for (int i = 0; i < settle; ++i) Step(sweeping);
    }
};

void BM_EngineStep(benchmark::State& state) {
    auto scene =
        std::make_unique<EngineScene>(bench::LineParts::ColliderAndBody, Layout::Rows, kSmall, kWarmupSteps);
    for (auto _ : state) scene->world->FixedStep(kStep);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_GameLineStep(benchmark::State& state) {
    auto scene =
        std::make_unique<EngineScene>(bench::LineParts::WithRenderer, Layout::Rows, kSmall, kWarmupSteps);
    for (auto _ : state) scene->world->FixedStep(kStep);
}
BENCHMARK(BM_GameLineStep)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Box2DStep(benchmark::State& state) {
    auto scene = std::make_unique<RawScene>(Layout::Rows, kSmall, kWarmupSteps, true);
    for (auto _ : state) scene->Step();
}
BENCHMARK(BM_Box2DStep)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_RestingEngineStep(benchmark::State& state) {
    auto scene =
        std::make_unique<EngineScene>(bench::LineParts::WithRenderer, Layout::SideBySide, 0, kRestSteps);
    int awake = 0;
    for (engine::GameObject* go : scene->engine.GetRootObjects())
        if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) awake += rb->IsSleeping() ? 0 : 1;
    for (auto _ : state) scene->world->FixedStep(kStep);
    state.counters["awake"] = awake;
}
BENCHMARK(BM_RestingEngineStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_RestingBox2DStep(benchmark::State& state) {
    auto scene = std::make_unique<RawScene>(Layout::SideBySide, 0, kRestSteps, false);
    int awake = 0;
    for (b2Body* b : scene->lines) awake += b->IsAwake() ? 1 : 0;
    for (auto _ : state) scene->Step(false);
    state.counters["awake"] = awake;
}
BENCHMARK(BM_RestingBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double r = reporter.Ratio("BM_EngineStep", "BM_Box2DStep"); r > 0.0)
        bench::PrintGoal("lines with collider and body: engine step / bare Box2D step", 1.10, r, "x");
    if (const double r = reporter.Ratio("BM_GameLineStep", "BM_Box2DStep"); r > 0.0)
        bench::PrintGoal("the game's lines (collider, body, LineRenderer): engine step / bare Box2D step",
                         1.10, r, "x");
    if (const double r = reporter.Ratio("BM_RestingEngineStep", "BM_RestingBox2DStep"); r > 0.0)
        bench::PrintGoal("300 resting lines, all asleep: engine step / bare Box2D step", 1.2, r, "x");
    benchmark::Shutdown();
    return 0;
}
