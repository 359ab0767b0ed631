#pragma once
// Full-screen ad requests across the two networks: the primary first; when it reports Failed,
// the secondary, whose status goes to the caller unchanged. The caller hears at most one status
// per request, whatever the adapters or networks deliver, and may withdraw a request it no
// longer waits for.

#include <memory>
#include <vector>

#include "ads/IFullScreenAd.h"

namespace engine {
class Object;
}

namespace game {

class AdFallback {
public:
    // `owner` is the facade: once it is destroyed, nothing more reaches a caller.
    explicit AdFallback(const engine::Object& owner) : m_owner(&owner) {}

    void Show(IFullScreenAd& primary, IFullScreenAd& secondary, AdFinishDelegate addelegate);
    // The request made with `addelegate` (compared by equality) is over for its caller: nothing
    // reaches it any more, and an ad still loading for it is not shown. True when so; false when
    // no such request waits, or when its ad is already on screen: that one plays to its end and
    // its status still reaches the caller.
    bool Withdraw(const AdFinishDelegate& addelegate);

private:
    struct Request;

    const engine::Object* m_owner;
    // Requests not answered yet; answered ones are dropped at the next Show or Withdraw.
    std::vector<std::shared_ptr<Request>> m_waiting;
};

}  // namespace game
