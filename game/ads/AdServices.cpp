/*
 * Looks up the SDK suite and the ad identifiers for a facade and logs each one that is missing,
 * with the facade's name; the result comes back even when incomplete, so callers test IsComplete
 * before using it.
 */
#include "ads/AdServices.h"

#include "ads/SdkParameters.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "sdk/SdkSuite.h"

namespace game {

AdServices AdServices::Find(engine::Engine& engine, const char* who) {
    AdServices s;
    s.sdks = engine.GetSystem<sdk::SdkSuite>();
    if (!s.sdks) engine::Log::ErrorF("{}: the outside SDKs are not running; ads are off", who);
    s.parameters = SdkParameters::Instance(engine.GetSystem<engine::Resources>());
    if (!s.parameters) engine::Log::ErrorF("{}: no ad identifiers; ads are off", who);
    return s;
}

}  // namespace game
