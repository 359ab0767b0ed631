#pragma once
// What the opener of the start screen hands it: the level offered and what play does with it.

#include "engine/core/Delegate.h"
#include "shell/ViewDataBase.h"

namespace game {

class LevelConfig;

class GameStartViewData : public ViewDataBase {
public:
    using LevelAction = engine::Delegate<void(const LevelConfig* level)>;

    // Invoked once when the player presses play; may be empty.
    LevelAction startGameAction;
    const LevelConfig* levelcfg = nullptr;
};

}  // namespace game
