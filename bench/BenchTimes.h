#pragma once
// A console reporter that also keeps each benchmark's time per iteration (real time, in its own
// unit) by name without arguments, the slowest argument's when there are several, for the
// ratios and goals printed after the runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            double& kept = m_times[name.substr(0, name.find('/'))];
            kept = std::max(kept, r.GetAdjustedRealTime());
            const std::string& args = r.run_name.args;
            m_full[r.run_name.function_name + (args.empty() ? "" : "/" + args)] = r.GetAdjustedRealTime();
        }
    }
    // 0 when the benchmark did not run.
    double Time(const std::string& name) const {
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }
    // One run's time by its full name with arguments ("BM_X/1/5000"); 0 when it did not run.
    double TimeOf(const std::string& fullName) const {
        const auto it = m_full.find(fullName);
        return it == m_full.end() ? 0.0 : it->second;
    }
    // a's time over b's; 0 when either did not run.
    double Ratio(const std::string& a, const std::string& b) const {
        const double ta = Time(a), tb = Time(b);
        return ta > 0.0 && tb > 0.0 ? ta / tb : 0.0;
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_full;
};

}  // namespace bench
