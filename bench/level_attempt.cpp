// One simulated attempt of `inkguard --rate-levels`: a headless run of the real executable,
// drawing off, that plays a level's solution replay to its end. The rating tool runs thousands of
// these, so what counts is game time per wall second, start-up included:
//   wall seconds per simulated second, against a goal of 1/20 (an attempt plays at least twenty
//   times faster than the clock on one core).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchGoal.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Seconds the run goes on after the result, which the result line does not count.
constexpr double kAfterResult = 0.75;

struct Attempt {
    double simulated = 0.0;
    double wall = 0.0;
};

// Runs the game on `level` with `replay`; simulated seconds from its result line.
Attempt RunOnce(int level, const fs::path& replay, const fs::path& out) {
    std::vector<std::string> args = {INKGUARD_EXE, "--headless",    "--level",  std::to_string(level),
                                     "--replay",   replay.string(), "--assets", INKGUARD_ASSETS_DIR};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    Attempt attempt;
    if (posix_spawn(&pid, INKGUARD_EXE, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    attempt.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream result(out);
    std::string line;
    std::getline(result, line);
    const auto at = line.find(" time=");
    if (at != std::string::npos) attempt.simulated = std::stod(line.substr(at + 6)) + kAfterResult;
    return attempt;
}

double g_wallPerSimulated = 0.0;

void BM_LevelAttempt(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const fs::path replay = fs::path(INKGUARD_SOURCE_DIR) / "tests/e2e/solutions" /
                            ("level-" + std::to_string(level) + ".replay");
    const fs::path out =
        fs::temp_directory_path() / ("bench-level-attempt-" + std::to_string(getpid()) + ".out");
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const Attempt a = RunOnce(level, replay, out);
        if (a.simulated <= 0.0) {
            state.SkipWithError("the run gave no result line");
            break;
        }
        simulated += a.simulated;
        wall += a.wall;
    }
    fs::remove(out);
    if (wall > 0.0) {
        state.counters["sim_s_per_wall_s"] = simulated / wall;
        g_wallPerSimulated = std::max(g_wallPerSimulated, wall / simulated);
    }
}
BENCHMARK(BM_LevelAttempt)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintGoal("level_attempt_wall_per_sim", 1.0 / 20.0, g_wallPerSimulated, "s/s");
    return 0;
}
