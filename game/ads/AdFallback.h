#pragma once
// One full-screen ad request across the two networks: the primary first; when it reports
// Failed, the secondary, whose status goes to the caller unchanged. The caller hears at most
// one status per request, whatever the adapters or networks deliver.

#include "ads/IAdModel.h"

namespace engine {
class Object;
}

namespace game {

// `owner` is the facade: once it is destroyed, nothing more reaches the caller.
void ShowWithFallback(IAdModel& primary, IAdModel& secondary, AdFinishDelegate addelegate,
                      const engine::Object& owner);

}  // namespace game
