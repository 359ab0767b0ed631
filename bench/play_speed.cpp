// Every bundled level played through the real executable, headless, with its solution replay,
// from process start to exit, measured two ways:
//   - the instructions it runs per second of play, counted by valgrind's callgrind (the steady
//     figure: a busy machine does not change it); the goal is at most 4 M on every level;
//   - wall time against the game time it played, with the machine's load beside it; the goal is
//     1000 times real time, i.e. at most 1 ms of wall time per second of play.
// Each goal reports its worst level.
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
#include <future>
#include <limits>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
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

// Runs `args` with stdout read back whole (and stderr with it when `withStderr`, else dropped) and
// SDL's dummy drivers; empty when the program could not be started.
std::string RunProgram(const std::vector<std::string>& args, bool withStderr = false) {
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
    if (withStderr)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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

std::vector<std::string> LevelRun(int level) {
    const fs::path replay = kSolutions / ("level-" + std::to_string(level) + ".replay");
    return {INKGUARD_EXE, "--headless", "--level", std::to_string(level), "--replay", replay.string()};
}

// The game time a run's output says it played; 0 when it printed no result.
double GameSeconds(const std::string& text) {
    std::smatch m;
    static const std::regex result(R"(result: \w+ level=\d+ time=([0-9.]+))");
    return std::regex_search(text, m, result) ? std::stod(m[1]) + kSecondsAfterResult : 0.0;
}

// One run of `level`.
Play RunLevel(int level) {
    Play play;
    const auto start = std::chrono::steady_clock::now();
    const std::string text = RunProgram(LevelRun(level));
    play.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    play.gameSeconds = GameSeconds(text);
    return play;
}

// Instructions per game second of one run of `level` under callgrind (the whole process, start-up
// included); negative when valgrind or the run gave no figure.
double InstructionsPerGameSecond(int level) {
    std::vector<std::string> args = {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"};
    for (std::string& a : LevelRun(level)) args.push_back(std::move(a));
    const std::string text = RunProgram(args, true);
    std::smatch m;
    static const std::regex collected(R"(Collected : (\d+))");
    const double seconds = GameSeconds(text);
    if (!std::regex_search(text, m, collected) || seconds <= 0.0) return -1.0;
    return std::stod(m[1]) / seconds;
}

// The machine's load over the last minute, as the kernel reports it; negative when unknown.
double LoadAverage() {
    double load = -1.0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1.0;
        std::fclose(f);
    }
    return load;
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
std::map<int, double> g_instructions;     // per game second, one run of each level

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

// Every level under callgrind, several at once (each run is single-threaded and slow).
void CountInstructions(const std::vector<int>& levels) {
    const size_t atOnce = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (size_t i = 0; i < levels.size(); i += atOnce) {
        std::vector<std::future<double>> runs;
        for (size_t k = i; k < std::min(levels.size(), i + atOnce); ++k)
            runs.push_back(std::async(std::launch::async, InstructionsPerGameSecond, levels[k]));
        for (size_t k = 0; k < runs.size(); ++k) g_instructions[levels[i + k]] = runs[k].get();
    }
}

// The worst level of `figures` (a level that measured nothing counts as the worst) and its figure.
std::pair<int, double> Worst(const std::map<int, double>& figures) {
    const auto rank = [](double f) { return f < 0.0 ? std::numeric_limits<double>::infinity() : f; };
    std::pair<int, double> worst{0, -1.0};
    for (const auto& [level, f] : figures)
        if (worst.first == 0 || rank(f) > rank(worst.second)) worst = {level, f};
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> levels = BundledLevels();
    for (int level : levels)
        benchmark::RegisterBenchmark("BM_PlayLevel", BM_PlayLevel)
            ->Arg(level)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    const double loadBefore = LoadAverage();
    benchmark::RunSpecifiedBenchmarks();
    const double loadAfter = LoadAverage();
    benchmark::Shutdown();
    CountInstructions(levels);
    for (const auto& [level, n] : g_instructions)
        std::printf("level %d: %.2f M instructions per game second, %.3f wall ms per game second\n", level,
                    n / 1e6, g_msPerGameSecond.count(level) ? g_msPerGameSecond[level] : -1.0);
    const auto [countedLevel, counted] = Worst(g_instructions);
    bench::PrintGoal(
        ("headless play, instructions per game second, worst level " + std::to_string(countedLevel)).c_str(),
        4.0, counted < 0.0 ? -1.0 : counted / 1e6, "M");
    const auto [timedLevel, ms] = Worst(g_msPerGameSecond);
    char load[64];
    std::snprintf(load, sizeof load, " (load %.1f-%.1f on %u cores)", loadBefore, loadAfter,
                  std::thread::hardware_concurrency());
    bench::PrintGoal(
        ("headless play, wall ms per game second, worst level " + std::to_string(timedLevel) + load).c_str(),
        1.0, ms, "ms");
    return 0;
}
