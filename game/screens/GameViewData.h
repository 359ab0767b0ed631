#pragma once
// What the level controller hands the in-level screen: the level on screen and the callbacks
// through which the screen reports the player's choices. Any callback may be empty.

#include "engine/core/Delegate.h"
#include "shell/ViewDataBase.h"

namespace game {

class LevelConfig;

class GameViewData : public ViewDataBase {
public:
    using LevelAction = engine::Delegate<void(const LevelConfig* level)>;
    using Action = engine::Delegate<void()>;

    // The level now on screen; records live as long as the published tables.
    const LevelConfig* levelConfig = nullptr;
    LevelAction prepareAction;
    Action skipTheLevelAction;
    LevelAction restartAction;
    Action backAction;
};

}  // namespace game
