#pragma once
// What a headless run notes about a round beyond its result, for the level rating: the last
// moment anything but the hero still moved on the stage (after it nothing can reach him, so the
// rest of the clock is dead time), what reached the hero when he died, and whether the unseen
// wind ("YinCang") had pushed that object. Play is the frames in which the game state is GameIng. Read after
// every frame; reports one line's fields.

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {
class Engine;
}

namespace host {

class RoundWatch {
public:
    // Slower than this (units a second) a body is at rest: a settled stroke trembles and a bomb
    // creeps on a sloping shelter below it.
    static constexpr float kRestSpeed = 0.2f;
    // Further from the stage's middle than this, a body has left the stage and reaches nobody.
    static constexpr float kStageReach = 3.0f;
    // A body this close to the hero's head when he dies is what reached him.
    static constexpr float kKillerReach = 0.45f;

    explicit RoundWatch(engine::Engine& engine) : m_engine(engine) {}

    // After every frame of play.
    void AfterFrame();
    // Once, when the round ends: fixes the dead time and, for a loss, the killer.
    void RoundEnded(bool won);

    // " dead=D" and for a loss also " killer=NAME silentwind=0|1".
    std::string Fields() const;

private:
    engine::Engine& m_engine;
    double m_lastMotion = -1.0;
    double m_end = 0.0;
    double m_firstPlaying = -1.0;
    double m_lastPlaying = -1.0;
    bool m_ended = false;
    bool m_won = false;
    std::string m_killer;
    bool m_killerWindBorne = false;
    // Instance ids of the bodies the unseen wind has held.
    std::unordered_set<int> m_windBorne;
    // The silent winds' areas, gathered again every frame into kept room.
    std::vector<engine::Bounds> m_silent;
};

}  // namespace host
