#pragma once
// The closing lines of a benchmark program: one line per goal, starting with "GOAL", so that a
// summary table can collect them from every program's output.
//
//   GOAL <name> | goal <= 1.10 x | measured 1.04 x | ratio 0.95 | met

#include <cstdio>
#include <limits>

namespace bench {

// `measured` against an upper bound `goal`, both in `unit`; ratio is measured / goal (for a goal
// of zero: 0 when met, infinite when not). A negative measurement means nothing was measured.
inline void PrintGoal(const char* name, double goal, double measured, const char* unit) {
    const double ratio = measured < 0.0    ? std::numeric_limits<double>::infinity()
                         : goal > 0.0      ? measured / goal
                         : measured <= 0.0 ? 0.0
                                           : std::numeric_limits<double>::infinity();
    std::printf("GOAL %s | goal <= %.3g %s | measured %.3g %s | ratio %.2f | %s\n", name, goal, unit,
                measured, unit, ratio, ratio <= 1.0 ? "met" : "MISSED");
    std::fflush(stdout);
}

}  // namespace bench
