#pragma once
// One ad request that a flow of the in-level screen waits for (the interstitial before next or
// restart, a multiplier, a skip). Only the first status of the request it waits for goes on;
// once the flow stops waiting (its time limit, the player moving on, a newer request), a late
// status is dropped, and the request is handed back so that the flow can withdraw it.

#include <cstdint>
#include <functional>

#include "ads/AdFinishStatus.h"

namespace engine {
class Object;
}

namespace game {

class AdWait {
public:
    using Handler = std::function<void(AdFinishStatus)>;

    // Waits for a new request and returns the callback to make it with. `owner` is the screen:
    // nothing reaches `onAnswer` once it is destroyed.
    AdFinishDelegate Begin(Handler onAnswer, const engine::Object* owner);
    bool IsWaiting() const { return m_waiting; }
    // The callback of the request waited for (empty when none), e.g. to try withdrawing it.
    AdFinishDelegate Request() const { return m_waiting ? m_request : AdFinishDelegate{}; }
    // Stops waiting. Returns the request's callback, for withdrawing it, or an empty one when
    // nothing was waited for.
    AdFinishDelegate End();

private:
    uint64_t m_serial = 0;
    bool m_waiting = false;
    AdFinishDelegate m_request;
};

}  // namespace game
