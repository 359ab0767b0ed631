/*
 * Passes routine calls on to a host looked up afresh each time, so a helper that outlives its host
 * refuses starts and ignores stops.
 */
#include "shell/RoutineHelper.h"

#include "engine/core/Log.h"

namespace game {

RoutineHelper::RoutineHelper(engine::Component& host) : m_parentObj(&host) {}

engine::RoutineHandle RoutineHelper::StartRoutine(engine::Routine routine) {
    engine::Component* host = m_parentObj.Get();
    // Only a start logs the missing host, since the caller would otherwise wait on a routine that
    // never runs.
    if (!host) {
        engine::Log::Error("RoutineHelper: the host component has been destroyed; routine not started");
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

void RoutineHelper::StopRoutine(engine::RoutineHandle handle) {
    if (handle.IsEmpty()) return;
    if (engine::Component* host = m_parentObj.Get()) host->StopRoutine(handle);
}

void RoutineHelper::StopAllRoutines() {
    if (engine::Component* host = m_parentObj.Get()) host->StopAllRoutines();
}

}  // namespace game
