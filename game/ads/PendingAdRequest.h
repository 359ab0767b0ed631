#pragma once
// The one request an adapter holds. Answering takes the request out before calling it, so a
// network event that arrives twice (or a callback that makes a new request on the same adapter)
// can never bring a second status to the same caller.

#include <utility>

#include "ads/AdFinishStatus.h"

namespace game {

class PendingAdRequest {
public:
    void Hold(AdFinishDelegate request) { m_request = std::move(request); }
    bool IsPending() const { return !m_request.IsEmpty(); }
    void Forget() { m_request = {}; }
    bool IsHeld(const AdFinishDelegate& request) const {
        return !m_request.IsEmpty() && m_request == request;
    }
    // Forgets the request when it is the one made with `request`.
    void ForgetIf(const AdFinishDelegate& request) {
        if (IsHeld(request)) m_request = {};
    }
    // Takes the request out, for answering after other state has been settled.
    AdFinishDelegate Take() { return std::exchange(m_request, {}); }
    void Answer(AdFinishStatus status) {
        AdFinishDelegate request = Take();
        if (request) request(status);
    }

private:
    AdFinishDelegate m_request;
};

}  // namespace game
