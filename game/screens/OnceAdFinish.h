#pragma once
// A callback for one ad request that passes on the first status it receives and drops any
// later one: a network that reports the same ending twice must never pay a reward twice.

#include "ads/AdFinishStatus.h"

namespace engine {
class Object;
}

namespace game {

// `owner`: once it is destroyed nothing reaches `handler` any more.
AdFinishDelegate OnceAdFinish(AdFinishDelegate handler, const engine::Object* owner);

}  // namespace game
