/*
 * Passes a request to the primary ad and, on Failed, to the secondary. Each request is a shared
 * object owned by m_waiting, while the adapters' delegates refer to it weakly. The answered flag
 * closes it, whether by a status or by Withdraw, and later statuses are then dropped.
 */
#include "ads/AdFallback.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"

namespace game {

struct AdFallback::Request {
    AdFinishDelegate caller;
    IFullScreenAd* primary = nullptr;
    IFullScreenAd* secondary = nullptr;
    // What each adapter holds for this request, so that it can be taken back.
    AdFinishDelegate toPrimary;
    AdFinishDelegate toSecondary;
    bool answered = false;

    void Answer(AdFinishStatus status) {
        if (answered) return;
        answered = true;
        // The flag is set and the delegate moved out before the call, so a caller that asks for
        // another ad from inside its callback meets a finished request.
        AdFinishDelegate c = std::exchange(caller, {});
        if (c) c(status);
    }
};

void AdFallback::Show(IFullScreenAd& primary, IFullScreenAd& secondary, AdFinishDelegate addelegate) {
    std::erase_if(m_waiting, [](const auto& r) { return r->answered; });
    auto request = std::make_shared<Request>();
    request->caller = std::move(addelegate);
    request->primary = &primary;
    request->secondary = &secondary;
    m_waiting.push_back(request);
    const engine::Object* facade = m_owner;
    // The adapters hold these delegates, so they refer to the request weakly: no cycle.
    std::weak_ptr<Request> weak = request;
    request->toPrimary = AdFinishDelegate::FromCallable(
        [weak, facade](AdFinishStatus status) {
            auto r = weak.lock();
            if (!r || r->answered) return;
            // Skipped counts as an answer: the ad was available, so the secondary is not tried.
            if (status != AdFinishStatus::Failed) {
                r->Answer(status);
                return;
            }
            // A repeated Failed from the primary must not ask the secondary twice.
            if (r->toSecondary) return;  // the secondary already has it
            r->toSecondary = AdFinishDelegate::FromCallable(
                [weak](AdFinishStatus secondaryStatus) {
                    if (auto again = weak.lock()) again->Answer(secondaryStatus);
                },
                facade);
            // toSecondary is stored before this call, so Withdraw already knows which adapter
            // holds the request.
            r->secondary->ShowAd(r->toSecondary);
        },
        m_owner);
    // The local pointer keeps the request alive if the primary answers during this call and the
    // list is cleaned meanwhile.
    primary.ShowAd(request->toPrimary);
}

bool AdFallback::Withdraw(const AdFinishDelegate& addelegate) {
    std::erase_if(m_waiting, [](const auto& r) { return r->answered; });
    auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                           [&](const auto& r) { return r->caller == addelegate; });
    if (it == m_waiting.end()) return false;
    Request& request = **it;
    // The primary has answered (Failed) once the secondary holds the request.
    const bool taken = request.toSecondary ? request.secondary->Withdraw(request.toSecondary)
                                           : request.primary->Withdraw(request.toPrimary);
    // The adapter would not give the ad back, so the request stays listed and its status still
    // arrives.
    if (!taken) return false;
    request.answered = true;
    request.caller = {};
    m_waiting.erase(it);
    return true;
}

}  // namespace game
