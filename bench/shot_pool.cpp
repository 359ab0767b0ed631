// Shots from the pool: the whole game, headless, on a bundled level with a gunner and a boomerang
// thrower, with its solution replay; in its steady stretch a gunner of the level fires again and again, each
// shot used up one frame later (as when it hits). The heap allocations from a shot's launch to the end of the
// frame that pushes it, counted by this program's own operator new, for every shot after the
// first: the goal is none.
// The run is a child process of its own: the game keeps process-wide state.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchGoal.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "actors/monsters/GunLaunch.h"
#include "actors/monsters/Monster.h"
#include "actors/monsters/MonsterKind.h"
#include "actors/monsters/WalkerMonster.h"
#include "config/ConfigMng.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/GameHost.h"
#include "support/SolutionRun.h"

#include "support/CountingNew.h"

using engine::test::g_allocations;
using engine::test::g_counting;

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = INKGUARD_SHOT_LEVEL;
// How long the program fires, from when the level's own gunners have all made their attack
// (their attack routines and first shots are theirs, not these shots').
constexpr double kSettle = 0.2;
constexpr double kFiring = 3.0;

struct ShotWatch {
    uint64_t shots = 0;        // counted: every one after the first
    uint64_t allocations = 0;  // theirs
    uint64_t skipped = 0;      // frames where the level's own shots came or went too
    int status = -1;
};

// Shots in play (the level's own and this program's).
size_t LiveShots(engine::Engine& engine) {
    size_t n = 0;
    for (game::Bullet* b : engine.GetComponentsOfType<game::Bullet>())
        n += b->GetGameObject().ActiveInHierarchy() && !b->GetGameObject().IsDestroyPending() ? 1 : 0;
    return n;
}

// A live gunner or boomerang thrower of the level, or null.
game::Monster* FindGunner(engine::Engine& engine) {
    for (game::Monster* m : engine.GetComponentsOfType<game::Monster>()) {
        if (!m->GetGameObject().ActiveInHierarchy() || m->IsDestroyPending() || !m->roleConfig ||
            m->roleConfig->BullteId() == 0)
            continue;
        const int32_t kind = m->roleConfig->GongNeng();
        if (game::IsKind(kind, game::MonsterKind::Shooter) || game::IsKind(kind, game::MonsterKind::Axeman))
            return m;
    }
    return nullptr;
}

// Whether every gunner of the level has begun its own attack.
bool GunnersHaveAttacked(engine::Engine& engine) {
    bool any = false;
    for (game::WalkerMonster* w : engine.GetComponentsOfType<game::WalkerMonster>()) {
        if (!w->GetGameObject().ActiveInHierarchy() || !w->roleConfig || w->roleConfig->BullteId() == 0)
            continue;
        if (!w->m_isEnd) return false;
        any = true;
    }
    return any;
}

// Used shots of the gunner's template waiting in the pool.
size_t PooledShots(const game::Monster& gunner) {
    const game::RoleConfig* shot = game::ConfigMng::GetConfig<game::RoleConfig>(
        game::ConfigTypeEnum::Role, gunner.roleConfig->BullteId());
    const std::string* path = shot ? shot->Resource() : nullptr;
    return path ? game::ChildMonsterPools::Instance().Count(*path) : 0;
}

ShotWatch Play() {
    const fs::path data = fs::temp_directory_path() / ("inkguard-bench-shots-" + std::to_string(getpid()));
    const host::HostOptions options = game::test::SolutionRun(kLevel, data);
    ShotWatch watch;
    engine::Ref<engine::GameObject> shot;
    uint64_t before = 0;
    int fired = 0;
    size_t liveBefore = 0;
    double attackedAt = -1.0;
    watch.status = host::RunGame(options, [&](engine::Engine& engine) {
        if (g_counting.load()) {  // the frame that pushed the shot has ended
            g_counting = false;
            // Only this shot came: a new shot of the level's own (a pool that grows) is not this one's.
            if (LiveShots(engine) == liveBefore + 1) {
                watch.allocations += g_allocations.load() - before;
                ++watch.shots;
            } else {
                ++watch.skipped;
            }
        }
        if (engine::GameObject* last = shot.Get()) {  // used up: put away at the end of the next frame
            engine.Destroy(last);
            shot.Reset();
            return;
        }
        const double t = engine.GetTime().time;
        if (attackedAt < 0.0 && GunnersHaveAttacked(engine)) attackedAt = t;
        if (attackedAt < 0.0 || t < attackedAt + kSettle || t >= attackedAt + kSettle + kFiring) return;
        game::Monster* gunner = FindGunner(engine);
        if (!gunner) return;
        // A shot after the first: one the gunner's template has put away waits in the pool.
        const bool counted = fired++ > 0 && PooledShots(*gunner) > 0;
        liveBefore = LiveShots(engine);
        before = g_allocations.load();
        g_counting = counted;
        shot = game::LaunchGunBullet(*gunner);
        if (!shot) g_counting = false;
    });
    g_counting = false;
    fs::remove_all(data);
    return watch;
}

ShotWatch g_watch;

double AllocationsPerShot(const ShotWatch& w) {
    return w.shots ? static_cast<double>(w.allocations) / static_cast<double>(w.shots) : -1.0;
}

void BM_ShotsAfterTheFirst(benchmark::State& state) {
    for (auto _ : state) g_watch = game::test::InChild<ShotWatch>(Play);
    if (g_watch.shots == 0) state.SkipWithError("no gunner fired again");
    state.counters["shots"] = static_cast<double>(g_watch.shots);
    state.counters["allocs_per_shot"] = AllocationsPerShot(g_watch);
    state.counters["skipped"] = static_cast<double>(g_watch.skipped);
}
BENCHMARK(BM_ShotsAfterTheFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string what =
        "heap allocations of a shot after the first, with the frame that pushes it (level " +
        std::to_string(kLevel) + ")";
    bench::PrintGoal(what.c_str(), 0.0, AllocationsPerShot(g_watch), "allocs");
    return 0;
}
