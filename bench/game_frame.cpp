// The whole game, headless, on every bundled level with its solution replay, watched over its
// steady stretch (from a second after the last stroke until the round ends):
//   - heap allocations a frame, drawing off and drawing on (an offscreen frame each frame),
//     counted by this program's own operator new: the goal is none on every level;
//   - the cost of drawing one frame offscreen: the goal is a quarter of a 60 Hz frame;
//   - that cost against the renderer's own floor: the same frame's triangles (every one the
//     painter sent) in one SDL_RenderGeometry call without blending, into an image of the same
//     size (medians over the stretch); the goal is 1.1 times the floor;
//   - that cost against the same frame drawn with its flat colours through SDL_RenderGeometry
//     too (as the painter drew them before it filled them itself), drawn right after it: the
//     goal is 0.6 times;
//   - SDL's own heap calls (its malloc, calloc and realloc) a drawn frame: at most 100.
// Each goal reports its worst level. Each measurement runs in a child process of its own: the
// game keeps process-wide state.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SdlBackends.h"
#include "host/GameHost.h"
#include "support/SolutionRun.h"

#include "support/CountingNew.h"

using engine::test::g_allocations;
using engine::test::g_counting;

// ---------------------------------------------------------------- the runs

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 40;
// Frames drawn (and timed) in a drawn run's stretch, after a quarter of a second of frames that
// fill the caches.
constexpr int kDrawnFrames = 60;
constexpr double kWarmUpSeconds = 0.25;

struct Watch {
    uint64_t frames = 0;
    uint64_t allocations = 0;
    double drawSeconds = 0.0;
    double drawMedianMs = -1.0;   // drawn runs: a frame's median cost
    double floorMedianMs = -1.0;  // and its triangles' in one call
    double sdlMedianMs = -1.0;    // and the frame with every flat colour through SDL
    uint64_t triangles = 0;       // in the last frame
    uint64_t sdlHeapCalls = 0;    // SDL's own, in the frames drawn
    uint64_t drawnFrames = 0;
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

// SDL's heap calls, counted through its own memory hooks while `g_sdlCounting` is set.
std::atomic<bool> g_sdlCounting{false};
std::atomic<uint64_t> g_sdlHeapCalls{0};

void* SdlMalloc(size_t size) {
    if (g_sdlCounting.load(std::memory_order_relaxed)) g_sdlHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* SdlCalloc(size_t count, size_t size) {
    if (g_sdlCounting.load(std::memory_order_relaxed)) g_sdlHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(count, size);
}
void* SdlRealloc(void* p, size_t size) {
    if (g_sdlCounting.load(std::memory_order_relaxed)) g_sdlHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}
void SdlFree(void* p) {
    std::free(p);
}

// Plays the level in this process; with `draw`, the first frames of the stretch are drawn
// offscreen, each timed and set against its floor.
Watch Play(int level, bool draw) {
    const fs::path data = fs::temp_directory_path() / ("inkguard-bench-frame-" + std::to_string(getpid()));
    host::HostOptions options = game::test::SolutionRun(level, data);
    if (draw) options.screenshot = (data / "last.png").string();  // gives the run an offscreen target
    game::test::SteadyStretch stretch(options.replay);
    Watch watch;
    uint64_t before = 0;
    bool counting = false;
    int drawn = 0;
    // Made before the stretch: neither is counted.
    engine::TriangleLog log;
    std::unique_ptr<Floor> floor;
    std::vector<double> drawMs, floorMs, sdlMs;
    if (draw) {
        floor = std::make_unique<Floor>(750, 1664);
        drawMs.reserve(1024);
        floorMs.reserve(1024);
        sdlMs.reserve(1024);
        log.positions.reserve(1 << 16);
        log.colors.reserve(1 << 16);
        log.indices.reserve(1 << 17);
    }
    watch.status = host::RunGame(options, [&](engine::Engine& engine) {
        const bool steady = stretch.Watch(engine);
        // Counts from the end of one stretch frame to the end of the next: the frame and its drawing.
        const uint64_t made = g_allocations.load() - before;
        if (counting && steady) {
            watch.allocations += made;
            ++watch.frames;
        }
        const bool inStretch = steady && (!draw || drawn < kDrawnFrames);
        counting = inStretch;
        g_counting = inStretch;
        before = g_allocations.load();
        // Drawing starts a little before the stretch: the first frames fill the caches.
        const bool warmUp = !steady && stretch.Near(engine.GetTime().time, kWarmUpSeconds);
        if (!draw || !(inStretch || warmUp)) return;
        auto* render = engine.GetSystem<engine::RenderSystem>();
        if (!render) return;
        const bool timed = inStretch;
        if (timed) ++drawn;
        log.Clear();
        render->GetTarget().LogTriangles(timed ? &log : nullptr);
        const uint64_t heapBefore = g_sdlHeapCalls.load();
        g_sdlCounting = timed;
        const auto start = std::chrono::steady_clock::now();
        render->DrawFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_sdlCounting = false;
        render->GetTarget().LogTriangles(nullptr);
        if (!timed) return;
        watch.sdlHeapCalls += g_sdlHeapCalls.load() - heapBefore;
        ++watch.drawnFrames;
        watch.drawSeconds += seconds;
        drawMs.push_back(1000.0 * seconds);
        floorMs.push_back(1000.0 * floor->Draw(log));
        watch.triangles = log.indices.size() / 3;
        // The same frame again, its flat colours through SDL; not counted as the frame's own.
        g_counting = false;
        render->GetTarget().FillFlatThroughRenderer(true);
        const auto sdlStart = std::chrono::steady_clock::now();
        render->DrawFrame();
        sdlMs.push_back(1000.0 *
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - sdlStart).count());
        render->GetTarget().FillFlatThroughRenderer(false);
        g_counting = inStretch;
    });
    watch.drawMedianMs = Median(drawMs);
    watch.floorMedianMs = Median(floorMs);
    watch.sdlMedianMs = Median(sdlMs);
    g_counting = false;
    fs::remove_all(data);
    return watch;
}

double AllocationsPerFrame(const Watch& w) {
    return w.frames ? static_cast<double>(w.allocations) / static_cast<double>(w.frames) : -1.0;
}
double DrawMilliseconds(const Watch& w) {
    return w.drawnFrames ? 1000.0 * w.drawSeconds / static_cast<double>(w.drawnFrames) : -1.0;
}
double FloorRatio(const Watch& w) {
    return w.drawMedianMs > 0.0 && w.floorMedianMs > 0.0 ? w.drawMedianMs / w.floorMedianMs : -1.0;
}
double SdlRatio(const Watch& w) {
    return w.drawMedianMs > 0.0 && w.sdlMedianMs > 0.0 ? w.drawMedianMs / w.sdlMedianMs : -1.0;
}
double SdlHeapCallsPerFrame(const Watch& w) {
    return w.drawnFrames ? static_cast<double>(w.sdlHeapCalls) / static_cast<double>(w.drawnFrames) : -1.0;
}

std::map<int, Watch> g_headless, g_drawn;

// Argument: the level; drawing off, then on.
void BM_SteadyFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Watch headless, drawn;
    for (auto _ : state) {
        headless = game::test::InChild<Watch>([level] { return Play(level, false); });
        drawn = game::test::InChild<Watch>([level] { return Play(level, true); });
    }
    if (headless.frames == 0 || drawn.drawnFrames == 0) state.SkipWithError("the stretch was never reached");
    g_headless[level] = headless;
    g_drawn[level] = drawn;
    state.counters["frames"] = static_cast<double>(headless.frames);
    state.counters["allocs_per_frame"] = AllocationsPerFrame(headless);
    state.counters["allocs_per_drawn_frame"] = AllocationsPerFrame(drawn);
    state.counters["draw_ms"] = DrawMilliseconds(drawn);
    state.counters["draw_median_ms"] = drawn.drawMedianMs;
    state.counters["floor_median_ms"] = drawn.floorMedianMs;
    state.counters["through_sdl_median_ms"] = drawn.sdlMedianMs;
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    state.counters["sdl_heap_calls"] = SdlHeapCallsPerFrame(drawn);
}
BENCHMARK(BM_SteadyFrames)
    ->ArgName("level")
    ->DenseRange(1, kLevels)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The goal's figure on its worst level (a level that measured nothing is the worst of all).
void PrintWorst(const std::string& name, double goal, const std::map<int, Watch>& runs,
                double (*figure)(const Watch&), const char* unit) {
    const auto rank = [](double f) { return f < 0.0 ? std::numeric_limits<double>::infinity() : f; };
    int worstLevel = 0;
    double worst = -1.0;
    for (const auto& [level, watch] : runs)
        if (const double f = figure(watch); worstLevel == 0 || rank(f) > rank(worst)) {
            worstLevel = level;
            worst = f;
        }
    bench::PrintGoal((name + ", worst level " + std::to_string(worstLevel)).c_str(), goal, worst, unit);
}

}  // namespace

int main(int argc, char** argv) {
    // Before SDL makes anything: its heap calls are counted from here.
    SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree);
    // Drawing needs the SDL module; a missing or broken one is said once, by its loader.
    if (!engine::GetSdlBackends()) return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintWorst("heap allocations a steady frame, drawing off", 0.0, g_headless, AllocationsPerFrame,
               "allocs");
    PrintWorst("heap allocations a steady frame, drawing on", 0.0, g_drawn, AllocationsPerFrame, "allocs");
    PrintWorst("offscreen frame drawn, ms", 1000.0 / 60.0 / 4.0, g_drawn, DrawMilliseconds, "ms");
    PrintWorst("offscreen frame drawn / its triangles in one SDL_RenderGeometry", 1.1, g_drawn, FloorRatio,
               "x");
    PrintWorst("offscreen frame drawn / the same frame with its flat colours through SDL", 0.6, g_drawn,
               SdlRatio, "x");
    PrintWorst("SDL heap calls a drawn frame", 100.0, g_drawn, SdlHeapCallsPerFrame, "calls");
    return 0;
}
