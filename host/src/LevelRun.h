#pragma once
// A run of one level (`--level N`): reports how its first round ended with one line on stdout,
//   result: won level=N time=T dead=D
//   result: lost level=N time=T death=NAME dead=D killer=OBJECT silentwind=0|1
// T in seconds since the level was set up; D the seconds the round went on after anything but the
// hero last moved; OBJECT what reached the hero, and whether the unseen wind had held it (RoundWatch).
// Headless, the run then ends a fixed number of frames later, so a screenshot shows the outcome. When the
// replay has nothing more to play and the level still waits for its first stroke, the round is started as it
// is: that is how doing nothing plays out. The level is checked against the Level table once the tables are
// up: a level the table does not have ends the run with status 2 before anything is set up or saved; tables
// that could not be read end it with status 1.

#include <iosfwd>
#include <memory>
#include <optional>

#include "RoundWatch.h"
#include "level/RoundResult.h"

namespace engine {
class Engine;
class ReplaySource;
}  // namespace engine

namespace game {
class GameModeBase;
}

namespace host {

// The game scene's level controller, or null.
game::GameModeBase* FindController(const engine::Engine& engine);

class LevelRun {
public:
    // Frames kept after the result (about 0.75 s at 60 frames a second).
    static constexpr int kFramesAfterResult = 45;
    // Game seconds without a finished round after which a headless run gives up.
    static constexpr double kGiveUpSeconds = 180.0;

    // `replay` (may be null) starts playing when the game scene is up.
    LevelRun(engine::Engine& engine, int level, std::unique_ptr<engine::ReplaySource> replay,
             std::ostream& out);
    ~LevelRun();

    // After each headless frame.
    void AfterFrame();
    bool IsOver() const { return m_framesLeft == 0 || m_gaveUp || m_refused; }
    // 0 once a round has ended; 1 when the run gave up or the tables could not be read; 2 for a
    // level outside the table.
    int Status() const { return m_refused ? m_refusedStatus : m_gaveUp ? 1 : 0; }
    const std::optional<game::RoundResult>& Result() const { return m_result; }

private:
    void OnSceneLoaded();
    void OnRoundEnded(const game::RoundResult& result);

    void Refuse(int status);

    engine::Engine& m_engine;
    int m_level;
    std::unique_ptr<engine::ReplaySource> m_pendingReplay;
    const engine::ReplaySource* m_replay = nullptr;
    std::ostream& m_out;
    RoundWatch m_watch;
    std::optional<game::RoundResult> m_result;
    int m_framesLeft = -1;
    bool m_gaveUp = false;
    bool m_watching = false;
    bool m_refused = false;
    int m_refusedStatus = 0;
};

}  // namespace host
