// Loading a 10,000-level table through the table parser, beside a plain document parse of
// the same text with nlohmann/json. The ratio of the two is printed after the runs.

#include "config/ConfigMng.h"
#include "config/LevelConfig.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Every value comes from the id, so each run yields the same text. Id 1, for example, gets time 9,
// reward 15, additional 1 and x -0.70. The last entry ends without a comma, because JSON allows
// none before the closing bracket.
std::string GenerateLevels(int count) {
    std::string text = "[\n";
    for (int id = 1; id <= count; ++id) {
        float x = static_cast<float>(id % 17) * 0.1f - 0.8f;
        text += fmt::format(
            R"(  {{"id": {}, "time": {}, "background": "Sprites/Backgrounds/meadow", "reward": {}, "additional": {}, )"
            R"("playerPos": [{:.2f}, -0.6], "npcs": [5001, 2001, 2003], )"
            R"("npcPositions": [[0.0, -1.0, 0.0], [{:.2f}, 3.0, 0.0], [-1.7, 0.45, 0.0]], )"
            R"("npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0, 15.0], [0.0, 180.0, 0.0]], )"
            R"("npcSclaes": [[1.0, 1.0, 1.0], [1.0, 1.0, 1.0], [1.0, 1.0, 1.0]], )"
            R"("teachingPos": [1.6, 1.2, 4001.0], "helpPos": [0.0, 1.2, 0.0]}}{})",
            id, 8 + id % 18, 10 + id % 5 * 5, id % 3, x, -x, id == count ? "\n" : ",\n");
    }
    return text + "]\n";
}

// Built once, on first use, so both benchmarks parse the very same bytes.
const std::string& Levels() {
    static const std::string text = GenerateLevels(10000);
    return text;
}

// Each iteration includes destroying the table, since it goes out of scope inside the loop.
void BM_ConfigMngParse(benchmark::State& state) {
    for (auto _ : state) {
        game::ConfigTable table = game::ConfigMng::Parse<game::LevelConfig>(Levels());
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Levels().size()));
}
// The adjusted time is reported in this unit, so the DOM benchmark must use the same one for the
// ratio to hold.
BENCHMARK(BM_ConfigMngParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannDomParse(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(Levels());
        benchmark::DoNotOptimize(doc.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Levels().size()));
}
BENCHMARK(BM_NlohmannDomParse)->Unit(benchmark::kMillisecond);

// Keeps the per-iteration times so that the ratio can be printed once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Skips aggregate rows such as mean and median. When a benchmark is repeated, the last
        // repetition's time stays.
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio() const {
        auto ours = m_times.find("BM_ConfigMngParse");
        auto dom = m_times.find("BM_NlohmannDomParse");
        // Prints nothing if a filter left out either benchmark, and never divides by zero.
        // Otherwise 30 ms against 12 ms prints 2.50, so above 1 means the table parser is slower.
        if (ours == m_times.end() || dom == m_times.end() || dom->second <= 0.0) return;
        std::printf("ConfigMng::Parse / nlohmann DOM parse time ratio: %.2f\n", ours->second / dom->second);
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own flags from argv, so whatever remains is a
    // mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    // Fills the reporter's times, so the ratio can only be printed afterwards.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
