// Awake piles: strokes dropped in staggered rows onto a floor, each landing across the two below
// it, and the first four seconds of steps while the heap forms and settles (every body awake),
// through the engine's PhysicsWorld and through bare Box2D with its default settings (continuous
// physics on, no bullets) over the same strokes. Run after run alike, the two alternate so that
// the machine's load falls on both.
// - From 10 to 400 strokes: the engine's step over bare Box2D's, the worst pile size against 1.1x.
// - Growing piles: the first size whose slowest step misses a 60 Hz frame (16.7 ms), for each, so
//   that the game keeps real time at least as far as bare Box2D does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "BenchLines.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWindow = 200;  // four seconds from the drop
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Rows about twice as wide as the pile is tall; odd rows half a stroke along.
int PerRow(int count) {
    return std::max(4, static_cast<int>(std::lround(2.0 * std::sqrt(static_cast<double>(count)))));
}
constexpr float kColumn = 2.1f;
float FloorWidth(int count) {
    return kColumn * static_cast<float>(PerRow(count) + 2);
}
std::vector<glm::vec2> PilePlaces(int count) {
    const int perRow = PerRow(count);
    const float left = -0.5f * kColumn * static_cast<float>(perRow);
    std::vector<glm::vec2> at;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        at.emplace_back(left + kColumn * (static_cast<float>(i % perRow) + (row % 2 ? 0.5f : 0.0f)),
                        0.3f + 0.3f * static_cast<float>(row));
    }
    return at;
}
std::vector<glm::vec2> PileStroke(int i) {
    return bench::WavyStroke(40, static_cast<float>(i));
}

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct EnginePile {
    engine::Engine engine;
    engine::PhysicsWorld* world = nullptr;

    explicit EnginePile(int count) {
        world = &engine.EmplaceSystem<engine::PhysicsWorld>();
        engine::GameObject& floor = engine.CreateGameObject("floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({FloorWidth(count), 1.0f});
        int i = 0;
        for (glm::vec2 at : PilePlaces(count))
            bench::MakeGameLine(engine, at, PileStroke(i++), bench::LineParts::WithRenderer);
        world->SyncFromObjects();  // the fixtures are built before the clock starts
    }
    void Step() { world->FixedStep(kStep); }
};

struct RawPile {
    b2World world{b2Vec2(0.0f, -9.81f)};

    explicit RawPile(int count) {
        bench::MakeRawFloor(world, FloorWidth(count));
        int i = 0;
        for (glm::vec2 at : PilePlaces(count)) bench::MakeRawLine(world, at, PileStroke(i++));
    }
    void Step() { world.Step(kStep, 8, 3); }
};

// Each step's CPU time in one run of the window.
template <class Pile>
std::vector<double> RunWindow(int count) {
    auto pile = std::make_unique<Pile>(count);
    std::vector<double> ms(kWindow);
    for (double& m : ms) {
        const double t0 = ThreadMs();
        pile->Step();
        m = ThreadMs() - t0;
    }
    return ms;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The median over runs of each step, then their sum (a window's steady cost) and their largest
// (the slowest step that happens in every run).
struct WindowFigures {
    double totalMs = 0.0, slowestStepMs = 0.0;
};
WindowFigures Figures(const std::vector<std::vector<double>>& runs) {
    WindowFigures f;
    for (size_t s = 0; s < kWindow; ++s) {
        std::vector<double> at;
        for (const std::vector<double>& run : runs) at.push_back(run[s]);
        const double m = Median(at);
        f.totalMs += m;
        f.slowestStepMs = std::max(f.slowestStepMs, m);
    }
    return f;
}

struct PileResult {
    WindowFigures engine, bare;
};
std::map<int, PileResult> g_piles;

void BM_AwakePile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::vector<double>> engineRuns, bareRuns;
    for (auto _ : state) {
        engineRuns.push_back(RunWindow<EnginePile>(count));
        bareRuns.push_back(RunWindow<RawPile>(count));
    }
    PileResult& r = g_piles[count];
    r.engine = Figures(engineRuns);
    r.bare = Figures(bareRuns);
    state.counters["engine_step_ms"] = r.engine.totalMs / kWindow;
    state.counters["bare_step_ms"] = r.bare.totalMs / kWindow;
    state.counters["ratio"] = r.engine.totalMs / r.bare.totalMs;
    state.counters["engine_slowest_ms"] = r.engine.slowestStepMs;
    state.counters["bare_slowest_ms"] = r.bare.slowestStepMs;
}
// The goal's range, then larger piles until both miss the frame budget.
constexpr int kGoalLargest = 400;
BENCHMARK(BM_AwakePile)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(250)
    ->Arg(300)
    ->Arg(350)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_AwakePile)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    int worstCount = 0, engineMiss = 0, bareMiss = 0;
    double worst = -1.0;
    for (const auto& [count, r] : g_piles) {
        if (count <= kGoalLargest && r.engine.totalMs / r.bare.totalMs > worst)
            worst = r.engine.totalMs / r.bare.totalMs, worstCount = count;
        if (!engineMiss && r.engine.slowestStepMs > kFrameBudgetMs) engineMiss = count;
        if (!bareMiss && r.bare.slowestStepMs > kFrameBudgetMs) bareMiss = count;
    }
    if (worst > 0.0)
        bench::PrintGoal(("awake pile of 10 to 400 strokes: engine step / bare Box2D step, worst " +
                          std::to_string(worstCount) + " strokes")
                             .c_str(),
                         1.1, worst, "x");
    if (!g_piles.empty()) {
        // Neither missed within the sizes run: the largest size stands for both.
        const int largest = g_piles.rbegin()->first;
        const int e = engineMiss ? engineMiss : largest, b = bareMiss ? bareMiss : largest;
        std::printf("60 Hz step budget first missed at: engine %d%s strokes, bare Box2D %d%s strokes\n", e,
                    engineMiss ? "" : "+", b, bareMiss ? "" : "+");
        // Met when the engine misses no earlier than bare Box2D: bare's size over the engine's.
        bench::PrintGoal(("strokes piled before a 60 Hz step is missed: bare Box2D " + std::to_string(b) +
                          " / engine " + std::to_string(e))
                             .c_str(),
                         1.0, static_cast<double>(b) / e, "x");
    }
    benchmark::Shutdown();
    return 0;
}
