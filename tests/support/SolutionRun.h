#pragma once
// The whole game played in-process (benchmarks, whole-level tests): a headless run of a bundled
// level with its solution replay and a throwaway data folder, and a child process to play it in
// (the game keeps process-wide state, so each run gets a process of its own).

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayReader.h"
#include "host/HostOptions.h"
#include "shell/Globals.h"

namespace game::test {

// A headless run of the level with its solution replay; its data goes to `data`, made empty.
inline host::HostOptions SolutionRun(int level, const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    host::HostOptions options;
    options.headless = true;
    options.level = level;
    options.replay =
        std::string(INKGUARD_SOURCE_DIR) + "/tests/e2e/solutions/level-" + std::to_string(level) + ".replay";
    options.dataDir = data.string();
    options.assetsDir = INKGUARD_ASSETS_DIR;
    return options;
}

// Tells the steady frames of a solution run, watched frame by frame: from a second after the
// replay's last stroke ended (strokes that just landed still meet their first touches) until the
// round ends.
class SteadyStretch {
public:
    static constexpr double kSettleSeconds = 1.0;

    explicit SteadyStretch(const std::string& replay) {
        std::ifstream in(replay);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const engine::ReplayEvent& e : engine::ReplayReader::Parse(text, replay))
            m_strokes += e.type == engine::PointerEventType::Up ? 1 : 0;
    }
    // Called after every frame: whether the frame just ended was steady.
    bool Watch(engine::Engine& engine) {
        const double t = engine.GetTime().time;
        if (const auto* input = engine.GetSystem<engine::Input>(); input && input->GetPointerUp()) ++m_ended;
        if (m_ended >= m_strokes && m_from == kNever) m_from = t + kSettleSeconds;
        return game::Globals::Instance().CurGameType == game::Globals::GameType::GameIng && t >= m_from;
    }

    // Whether the stretch begins within `seconds` of game time `t` or has begun.
    bool Near(double t, double seconds) const { return m_from != kNever && t >= m_from - seconds; }

private:
    static constexpr double kNever = 1e300;
    int m_strokes = 0;
    int m_ended = 0;
    double m_from = kNever;
};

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

}  // namespace game::test
