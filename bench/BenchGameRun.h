#pragma once
// The whole game played in-process for a benchmark: a headless run of a bundled level with its
// solution replay and a throwaway data folder, and a child process to play it in (the game
// keeps process-wide state, so each measurement gets a process of its own).

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>

#include "Options.h"
#include "engine/core/Log.h"

namespace bench {

// A headless run of the level with its solution replay; its data goes to `data`, made empty.
inline app::Options SolutionRun(int level, const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    app::Options options;
    options.headless = true;
    options.level = level;
    options.replay =
        std::string(INKGUARD_SOURCE_DIR) + "/tests/e2e/solutions/level-" + std::to_string(level) + ".replay";
    options.dataDir = data.string();
    options.assetsDir = INKGUARD_ASSETS_DIR;
    return options;
}

// `play()` in a child process, its figures read back through a pipe; a value-initialised Figures
// when the child gave none.
template <class Figures, class Play>
Figures InChild(Play play) {
    static_assert(std::is_trivially_copyable_v<Figures>);
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        engine::Log::SetStderrEnabled(false);
        (void)!std::freopen("/dev/null", "w", stdout);  // the run's result line is not a benchmark line
        const Figures figures = play();
        (void)!write(fds[1], &figures, sizeof figures);
        _exit(0);
    }
    close(fds[1]);
    Figures figures{};
    if (read(fds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) figures = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return figures;
}

}  // namespace bench
