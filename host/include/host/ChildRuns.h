#pragma once
// Runs many copies of this executable side by side, each with its own arguments, its stdout and
// stderr kept in files of its own. Each run is a separate process: the game's process-wide state
// (the Globals, the log) stays one run's own, and independent runs use every core.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct ChildRun {
    std::vector<std::string> args;  // after the executable's own name
    std::filesystem::path out;      // the run's stdout goes here
    std::filesystem::path err;      // and its stderr here
};

// The exit status of every run, by index (-1 when it could not be started or was killed by a
// signal). At most `parallel` runs at once; `onDone` (may be empty) is told the number finished
// after each one ends. Throws std::runtime_error when this executable cannot be found.
std::vector<int> RunChildren(const std::vector<ChildRun>& runs, int parallel,
                             const std::function<void(size_t done)>& onDone);

// The number of runs worth starting at once on this machine.
int DefaultParallelRuns();

}  // namespace host
