#pragma once
// Starts and stops timed routines on one host component (the persistent entry component), so
// code that is not a component can still wait on frame time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class RoutineHelper {
public:
    explicit RoutineHelper(engine::Component& host);

    // The first step runs inside this call, up to its first wait. Empty handle when the host
    // is gone.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    // An empty handle is ignored.
    void StopRoutine(engine::RoutineHandle handle);
    void StopAllRoutines();

    engine::Component* GetHost() const { return m_parentObj.Get(); }

private:
    engine::Ref<engine::Component> m_parentObj;
};

}  // namespace game
