// The whole game, headless, on the heaviest bundled level with its solution replay, watched over
// a steady stretch of play (after the strokes are drawn, before the round ends):
//   - heap allocations a frame, drawing off and drawing on (an offscreen frame each frame),
//     counted by this program's own operator new: the goal is none;
//   - the cost of drawing one frame offscreen: the goal is a quarter of a 60 Hz frame.
// Each measurement runs in a child process of its own: the game keeps process-wide state.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "BenchGoal.h"
#include "GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#include "support/CountingNew.h"

using engine::test::g_allocations;
using engine::test::g_counting;

// ---------------------------------------------------------------- the runs

namespace {

namespace fs = std::filesystem;

// The bundled level with the most objects on the field in its steady stretch.
constexpr int kHeaviestLevel = INKGUARD_HEAVIEST_LEVEL;
// The stretch: game seconds since the process started.
constexpr double kStretchFrom = 6.0;
constexpr double kStretchTo = 9.0;

struct Watch {
    uint64_t frames = 0;
    uint64_t allocations = 0;
    double drawSeconds = 0.0;
    int status = -1;
};

// Plays the level in this process; with `draw`, every frame of the stretch is drawn offscreen.
Watch Play(bool draw) {
    const fs::path data = fs::temp_directory_path() / ("inkguard-bench-frame-" + std::to_string(getpid()));
    fs::remove_all(data);
    app::Options options;
    options.headless = true;
    options.level = kHeaviestLevel;
    options.replay = std::string(INKGUARD_SOURCE_DIR) + "/tests/e2e/solutions/level-" +
                     std::to_string(kHeaviestLevel) + ".replay";
    options.dataDir = data.string();
    options.assetsDir = INKGUARD_ASSETS_DIR;
    if (draw) options.screenshot = (data / "last.png").string();  // gives the run an offscreen target
    Watch watch;
    uint64_t before = 0;
    watch.status = app::RunGame(options, [&](engine::Engine& engine) {
        const double t = engine.GetTime().time;
        const bool inStretch = t >= kStretchFrom && t < kStretchTo;
        if (inStretch && draw) {
            if (auto* render = engine.GetSystem<engine::RenderSystem>()) {
                const auto start = std::chrono::steady_clock::now();
                render->DrawFrame();
                watch.drawSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        // Counts from the end of one stretch frame to the end of the next: the frame and its drawing.
        const uint64_t now = g_allocations.load();
        if (g_counting.load()) {
            watch.allocations += now - before;
            ++watch.frames;
        }
        g_counting = inStretch;
        before = g_allocations.load();
    });
    g_counting = false;
    fs::remove_all(data);
    return watch;
}

// Runs Play in a child process and reads its figures back through a pipe.
Watch PlayInChild(bool draw) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        engine::Log::SetStderrEnabled(false);
        (void)!std::freopen("/dev/null", "w", stdout);  // the run's result line is not a benchmark line
        const Watch w = Play(draw);
        (void)!write(fds[1], &w, sizeof w);
        _exit(0);
    }
    close(fds[1]);
    Watch w;
    if (read(fds[0], &w, sizeof w) != static_cast<ssize_t>(sizeof w)) w = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return w;
}

Watch g_headless, g_drawn;

double AllocationsPerFrame(const Watch& w) {
    return w.frames ? static_cast<double>(w.allocations) / static_cast<double>(w.frames) : -1.0;
}
double DrawMilliseconds(const Watch& w) {
    return w.frames ? 1000.0 * w.drawSeconds / static_cast<double>(w.frames) : -1.0;
}

// Argument 0: drawing off; 1: every frame of the stretch drawn offscreen.
void BM_SteadyFrames(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Watch& watch = draw ? g_drawn : g_headless;
    for (auto _ : state) watch = PlayInChild(draw);
    if (watch.frames == 0) state.SkipWithError("the stretch was never reached");
    state.counters["frames"] = static_cast<double>(watch.frames);
    state.counters["allocs_per_frame"] = AllocationsPerFrame(watch);
    if (draw) state.counters["draw_ms"] = DrawMilliseconds(watch);
}
BENCHMARK(BM_SteadyFrames)->ArgName("drawn")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string level = " (level " + std::to_string(kHeaviestLevel) + ")";
    bench::PrintGoal(("heap allocations a steady frame, drawing off" + level).c_str(), 0.0,
                     AllocationsPerFrame(g_headless), "allocs");
    bench::PrintGoal(("heap allocations a steady frame, drawing on" + level).c_str(), 0.0,
                     AllocationsPerFrame(g_drawn), "allocs");
    bench::PrintGoal(("offscreen frame drawn" + level + ", ms").c_str(), 1000.0 / 60.0 / 4.0,
                     DrawMilliseconds(g_drawn), "ms");
    return 0;
}
