// The whole game, headless, on the heaviest bundled level with its solution replay, watched over
// a steady stretch of play (after the strokes are drawn, before the round ends):
//   - heap allocations a frame, drawing off and drawing on (an offscreen frame each frame),
//     counted by this program's own operator new: the goal is none;
//   - the cost of drawing one frame offscreen: the goal is a quarter of a 60 Hz frame;
//   - that cost against the renderer's own floor: the same frame's triangles (every one the
//     painter sent) in one SDL_RenderGeometry call without blending, into an image of the same
//     size (medians over the stretch); the goal is 1.5 times the floor.
// Each measurement runs in a child process of its own: the game keeps process-wide state.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchGameRun.h"
#include "BenchGoal.h"
#include "GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SdlBackends.h"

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
    double drawMedianMs = -1.0;   // drawn runs: a frame's median cost
    double floorMedianMs = -1.0;  // and its triangles' in one call
    uint64_t triangles = 0;       // in the last frame
    int status = -1;
};

double Median(std::vector<double> v) {
    if (v.empty()) return -1.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The renderer's floor for a frame: its triangles in one call, into a software image of the
// frame's size, without blending (the cheapest way SDL has to fill them).
class Floor {
public:
    Floor(int width, int height)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888)),
          m_renderer(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr) {
        m_vertices.reserve(1 << 16);  // not in the frames counted
    }
    ~Floor() {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Seconds for one SDL_RenderGeometry of `log`'s triangles; negative without a renderer.
    double Draw(const engine::TriangleLog& log) {
        if (!m_renderer) return -1.0;
        m_vertices.resize(log.positions.size());
        for (size_t i = 0; i < log.positions.size(); ++i) {
            const uint32_t c = log.colors[i];
            m_vertices[i] = SDL_Vertex{SDL_FPoint{log.positions[i].x, log.positions[i].y},
                                       SDL_Color{static_cast<Uint8>(c), static_cast<Uint8>(c >> 8),
                                                 static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 24)},
                                       SDL_FPoint{0.0f, 0.0f}};
        }
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderFlush(m_renderer);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        const auto start = std::chrono::steady_clock::now();
        SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           log.indices.data(), static_cast<int>(log.indices.size()));
        SDL_RenderFlush(m_renderer);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    std::vector<SDL_Vertex> m_vertices;
};

// Plays the level in this process; with `draw`, every frame of the stretch is drawn offscreen.
Watch Play(bool draw) {
    const fs::path data = fs::temp_directory_path() / ("inkguard-bench-frame-" + std::to_string(getpid()));
    app::Options options = bench::SolutionRun(kHeaviestLevel, data);
    if (draw) options.screenshot = (data / "last.png").string();  // gives the run an offscreen target
    Watch watch;
    uint64_t before = 0;
    // Made before the stretch: neither is counted.
    engine::TriangleLog log;
    std::unique_ptr<Floor> floor;
    std::vector<double> drawMs, floorMs;
    if (draw) {
        floor = std::make_unique<Floor>(750, 1664);
        drawMs.reserve(1024);
        floorMs.reserve(1024);
        log.positions.reserve(1 << 16);
        log.colors.reserve(1 << 16);
        log.indices.reserve(1 << 17);
    }
    watch.status = app::RunGame(options, [&](engine::Engine& engine) {
        const double t = engine.GetTime().time;
        const bool inStretch = t >= kStretchFrom && t < kStretchTo;
        if (inStretch && draw) {
            if (auto* render = engine.GetSystem<engine::RenderSystem>()) {
                log.Clear();
                render->GetTarget().LogTriangles(&log);
                const auto start = std::chrono::steady_clock::now();
                render->DrawFrame();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                render->GetTarget().LogTriangles(nullptr);
                watch.drawSeconds += seconds;
                drawMs.push_back(1000.0 * seconds);
                floorMs.push_back(1000.0 * floor->Draw(log));
                watch.triangles = log.indices.size() / 3;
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
    watch.drawMedianMs = Median(drawMs);
    watch.floorMedianMs = Median(floorMs);
    g_counting = false;
    fs::remove_all(data);
    return watch;
}

// Runs Play in a child process of its own.
Watch PlayInChild(bool draw) {
    return bench::InChild<Watch>([draw] { return Play(draw); });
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
    if (draw) {
        state.counters["draw_ms"] = DrawMilliseconds(watch);
        state.counters["draw_median_ms"] = watch.drawMedianMs;
        state.counters["floor_median_ms"] = watch.floorMedianMs;
        state.counters["triangles"] = static_cast<double>(watch.triangles);
    }
}
BENCHMARK(BM_SteadyFrames)->ArgName("drawn")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs the SDL module; a missing or broken one is said once, by its loader.
    if (!engine::GetSdlBackends()) return 2;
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
    const bool floored = g_drawn.drawMedianMs > 0.0 && g_drawn.floorMedianMs > 0.0;
    bench::PrintGoal(("offscreen frame drawn / its triangles in one SDL_RenderGeometry" + level).c_str(), 1.5,
                     floored ? g_drawn.drawMedianMs / g_drawn.floorMedianMs : -1.0, "x");
    return 0;
}
