#pragma once
// What the opener of the level map hands it: what a tap on an open level does, and where the
// map's back button leads.

#include "engine/core/Delegate.h"
#include "shell/ViewDataBase.h"

namespace game {

class LevelMapViewData : public ViewDataBase {
public:
    using LevelAction = engine::Delegate<void(int level)>;
    using Action = engine::Delegate<void()>;

    LevelAction playLevel;  // may be empty
    Action back;            // may be empty
};

}  // namespace game
