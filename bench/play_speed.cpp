// Every bundled level played through the real executable, headless, with its solution replay,
// from process start to exit: wall time against the game time it played. The goal is 1000 times
// real time, i.e. at most 1 ms of wall time per second of play.
//
// The game writes its progress with a disk sync (atomic, durable); the data folder goes to a
// memory-backed folder where the machine has one (/dev/shm), so that the figure measures the
// game rather than the disk.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

fs::path DataRoot() {
    const fs::path shm = "/dev/shm";
    std::error_code ec;
    return fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
}

struct Play {
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
};

// One run of `level`; game seconds are 0 when the run printed no result.
Play RunLevel(int level) {
    const fs::path data = DataRoot() / ("inkguard-bench-play-" + std::to_string(level));
    fs::remove_all(data);
    const fs::path replay = kSolutions / ("level-" + std::to_string(level) + ".replay");
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + INKGUARD_EXE +
                                "' --headless --level " + std::to_string(level) + " --replay '" +
                                replay.string() + "' --data-dir '" + data.string() + "' 2>/dev/null";
    Play play;
    const auto start = std::chrono::steady_clock::now();
    FILE* out = popen(command.c_str(), "r");
    std::string text;
    if (out) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
        pclose(out);
    }
    play.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::smatch m;
    static const std::regex result(R"(result: \w+ level=\d+ time=([0-9.]+))");
    if (std::regex_search(text, m, result)) play.gameSeconds = std::stod(m[1]) + kSecondsAfterResult;
    fs::remove_all(data);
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
