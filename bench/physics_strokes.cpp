// Many strokes at once, and one long one:
// - 50 strokes dropped together onto a floor, played frame by frame at 60 frames a second: the
//   longest frame, against the 16.7 ms budget;
// - 200 strokes piled on a floor: a physics step through the engine against bare Box2D with
//   the same bodies;
// - finishing a long stroke, 1,000 and 5,000 points, in three shapes: its collider and body made
//   and built; the slowest shape of 5,000 points against 2 ms, and how the cost grows from 1,000
//   to 5,000 points against n log n.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "BenchGoal.h"
#include "BenchLines.h"
#include "BenchTimes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;

// `count` strokes of 40 points in rows of `perRow`, 0.6 apart, above a floor.
std::vector<glm::vec2> DropPlaces(int count, int perRow) {
    std::vector<glm::vec2> at;
    const float left = -0.5f * static_cast<float>(perRow) * 2.1f;
    for (int i = 0; i < count; ++i)
        at.emplace_back(left + static_cast<float>(i % perRow) * 2.1f,
                        1.0f + static_cast<float>(i / perRow) * 0.6f);
    return at;
}

struct EngineDrop {
    engine::Engine engine;
    engine::PhysicsWorld* world = nullptr;

    EngineDrop(int count, int perRow) {
        world = &engine.EmplaceSystem<engine::PhysicsWorld>();
        engine::GameObject& floor = engine.CreateGameObject("floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({2.2f * static_cast<float>(perRow) + 2.0f, 1.0f});
        int i = 0;
        for (glm::vec2 at : DropPlaces(count, perRow))
            bench::MakeGameLine(engine, at, bench::WavyStroke(40, static_cast<float>(i++)),
                                bench::LineParts::WithRenderer);
    }
};

struct RawDrop {
    b2World world{b2Vec2(0.0f, -9.81f)};

    RawDrop(int count, int perRow) {
        bench::MakeRawFloor(world, 2.2f * static_cast<float>(perRow) + 2.0f);
        int i = 0;
        for (glm::vec2 at : DropPlaces(count, perRow))
            bench::MakeRawLine(world, at, bench::WavyStroke(40, static_cast<float>(i++)));
    }
};

constexpr int kDropFrames = 300;
double g_worstFrameMs = 0.0;

// The simulation is the same in every run, so each frame is timed once per run and its median
// taken: a frame slowed by the machine once does not count, a frame slow every time does.
void BM_FiftyStrokesDropped(benchmark::State& state) {
    std::vector<std::vector<double>> frameMs(kDropFrames);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineDrop>(50, 5);
        state.ResumeTiming();
        for (int f = 0; f < kDropFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            scene->engine.Frame(kFrame);
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
            frameMs[static_cast<size_t>(f)].push_back(ms.count());
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    for (std::vector<double>& runs : frameMs) {
        std::nth_element(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2),
                         runs.end());
        g_worstFrameMs = std::max(g_worstFrameMs, runs[runs.size() / 2]);
    }
    state.counters["worst_frame_ms"] = g_worstFrameMs;
}
BENCHMARK(BM_FiftyStrokesDropped)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kPile = 200;
constexpr int kPileSettle = 250;

void BM_PileEngine(benchmark::State& state) {
    auto scene = std::make_unique<EngineDrop>(kPile, 10);
    for (int i = 0; i < kPileSettle; ++i) scene->world->FixedStep(kStep);
    for (auto _ : state) scene->world->FixedStep(kStep);
}
BENCHMARK(BM_PileEngine)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_PileBox2D(benchmark::State& state) {
    auto scene = std::make_unique<RawDrop>(kPile, 10);
    for (int i = 0; i < kPileSettle; ++i) scene->world.Step(kStep, 8, 3);
    for (auto _ : state) scene->world.Step(kStep, 8, 3);
}
BENCHMARK(BM_PileBox2D)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Strokes of 1,000 points: a quick scribble back and forth over a patch of 3 by 2 units that
// crosses itself again and again; a slow spiral that never does (the outline checks run to the
// end on it); a fast zigzag up and down, moving right a little each time, whose long edges lie
// close beside each other.
enum class Scribbling { Crossing, Spiral, Zigzag };

// A longer scribble of a shape goes on the same way for longer.
std::vector<glm::vec2> Scribble(Scribbling kind, int points) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i);
        switch (kind) {
            case Scribbling::Crossing:
                stroke.emplace_back(1.5f * std::sin(t * 0.05f) + jitter(rng),
                                    std::sin(t * 0.13f) + jitter(rng));
                break;
            case Scribbling::Spiral: {
                const float a = 0.02f * t, r = 0.3f + 0.0025f * t;
                stroke.emplace_back(r * std::cos(a), r * std::sin(a));
                break;
            }
            case Scribbling::Zigzag:
                stroke.emplace_back(0.01f * t, i % 2 ? 0.8f : -0.8f);
                break;
        }
    }
    return stroke;
}

constexpr int kShortStroke = 1000;
constexpr int kLongStroke = 5000;

void BM_FinishScribble(benchmark::State& state) {
    engine::Engine engine;
    auto& world = engine.EmplaceSystem<engine::PhysicsWorld>();
    const std::vector<glm::vec2> stroke =
        Scribble(static_cast<Scribbling>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        engine::GameObject& line =
            bench::MakeGameLine(engine, {0.0f, 3.0f}, stroke, bench::LineParts::WithRenderer);
        world.SyncFromObjects();  // the fixtures are built
        state.PauseTiming();
        engine.Destroy(line);
        engine.Frame(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinishScribble)
    ->ArgsProduct({{0, 1, 2}, {kShortStroke, kLongStroke}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.Time("BM_FiftyStrokesDropped") > 0.0)
        bench::PrintGoal("50 strokes dropped at once: worst frame", 16.7, g_worstFrameMs, "ms");
    if (const double r = reporter.Ratio("BM_PileEngine", "BM_PileBox2D"); r > 0.0)
        bench::PrintGoal("200 strokes piled: engine step / bare Box2D step", 1.2, r, "x");
    // The slowest shape at 5,000 points, and the fastest growth from 1,000 to 5,000 points against
    // what n log n allows.
    const char* shapes[] = {"crossing", "spiral", "zigzag"};
    const double nLogN =
        (kLongStroke * std::log(double(kLongStroke))) / (kShortStroke * std::log(double(kShortStroke)));
    int slowShape = 0, growShape = 0;
    double slowest = -1.0, growth = -1.0;
    for (int k = 0; k < 3; ++k) {
        const std::string name = "BM_FinishScribble/" + std::to_string(k) + "/";
        const double shortMs = reporter.TimeOf(name + std::to_string(kShortStroke));
        const double longMs = reporter.TimeOf(name + std::to_string(kLongStroke));
        if (longMs > slowest) slowest = longMs, slowShape = k;
        if (shortMs > 0.0 && longMs / shortMs / nLogN > growth)
            growth = longMs / shortMs / nLogN, growShape = k;
    }
    if (slowest > 0.0) {
        bench::PrintGoal(
            (std::string("finishing a 5,000-point stroke, worst shape ") + shapes[slowShape]).c_str(), 2.0,
            slowest, "ms");
        bench::PrintGoal((std::string("finishing a stroke, 1,000 to 5,000 points / n log n, worst shape ") +
                          shapes[growShape])
                             .c_str(),
                         1.0, growth, "x");
    }
    benchmark::Shutdown();
    return 0;
}
