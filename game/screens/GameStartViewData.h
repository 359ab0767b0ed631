#pragma once
// What the opener of the start screen hands it: the level offered and what play does with it.

#include <string>

#include "engine/core/Delegate.h"
#include "shell/ViewDataBase.h"

namespace game {

class LevelConfig;

class GameStartViewData : public ViewDataBase {
public:
    using LevelAction = engine::Delegate<void(const LevelConfig* level)>;
    using Action = engine::Delegate<void()>;

    // Invoked once when the player presses play; may be empty.
    LevelAction startGameAction;
    const LevelConfig* levelcfg = nullptr;
    // The words over the play button; empty keeps the screen's own ("Ready?").
    std::string headline;
    // The start screen's ways to the level map and to the wardrobe; either may be empty.
    Action openMap;
    Action openWardrobe;
};

}  // namespace game
