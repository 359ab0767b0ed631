// Every bundled level played through the real executable, headless, with its solution replay,
// from process start to exit: wall time against the game time it played. The goal is 1000 times
// real time, i.e. at most 1 ms of wall time per second of play.
//
// The runs are the ones tests and scripts make: no --data-dir, so each run keeps its progress in
// a fresh folder of its own under the system's temporary folder (written atomically, without
// disk syncs, as a throwaway folder is). The executable is started directly, without a shell.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "BenchGoal.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(INKGUARD_SOURCE_DIR) / "tests/e2e/solutions";
// LevelRun keeps 45 frames of 1/60 s after the result.
constexpr double kSecondsAfterResult = 45.0 / 60.0;

struct Play {
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
};

// Runs `args` with stdout read back whole, stderr dropped and SDL's dummy drivers; empty when
// the program could not be started.
std::string RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    return text;
}

// One run of `level`; game seconds are 0 when the run printed no result.
Play RunLevel(int level) {
    const fs::path replay = kSolutions / ("level-" + std::to_string(level) + ".replay");
    Play play;
    const auto start = std::chrono::steady_clock::now();
    const std::string text = RunProgram(
        {INKGUARD_EXE, "--headless", "--level", std::to_string(level), "--replay", replay.string()});
    play.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::smatch m;
    static const std::regex result(R"(result: \w+ level=\d+ time=([0-9.]+))");
    if (std::regex_search(text, m, result)) play.gameSeconds = std::stod(m[1]) + kSecondsAfterResult;
    return play;
}

std::vector<int> BundledLevels() {
    std::vector<int> levels;
    static const std::regex name(R"(level-(\d+)\.replay)");
    for (const auto& entry : fs::directory_iterator(kSolutions)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1]));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::map<int, double> g_msPerGameSecond;  // best run of each level

void BM_PlayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double best = 0.0;
    for (auto _ : state) {
        const Play play = RunLevel(level);
        if (play.gameSeconds <= 0.0) {
            state.SkipWithError("the level printed no result");
            return;
        }
        const double ms = 1000.0 * play.wallSeconds / play.gameSeconds;
        if (best == 0.0 || ms < best) best = ms;
        state.SetIterationTime(play.wallSeconds);
    }
    g_msPerGameSecond[level] = best;
    state.counters["x_real_time"] = best > 0.0 ? 1000.0 / best : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int level : BundledLevels())
        benchmark::RegisterBenchmark("BM_PlayLevel", BM_PlayLevel)
            ->Arg(level)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [level, ms] : g_msPerGameSecond)
        bench::PrintGoal(
            ("headless play, level " + std::to_string(level) + ", wall ms per game second").c_str(), 1.0, ms,
            "ms");
    return 0;
}
