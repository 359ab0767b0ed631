#include "ads/AdFallback.h"

#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace game {
namespace {

struct Request {
    AdFinishDelegate caller;
    bool askedSecondary = false;
    bool answered = false;

    void Answer(AdFinishStatus status) {
        if (answered) return;
        answered = true;
        AdFinishDelegate c = std::exchange(caller, {});
        if (c) c(status);
    }
};

}  // namespace

void ShowWithFallback(IAdModel& primary, IAdModel& secondary, AdFinishDelegate addelegate,
                      const engine::Object& owner) {
    auto request = std::make_shared<Request>();
    request->caller = std::move(addelegate);
    IAdModel* secondaryAd = &secondary;
    const engine::Object* facade = &owner;
    primary.ShowAd(AdFinishDelegate::FromCallable(
        [request, secondaryAd, facade](AdFinishStatus status) {
            if (status != AdFinishStatus::Failed) {
                request->Answer(status);
                return;
            }
            if (request->askedSecondary || request->answered) return;
            request->askedSecondary = true;
            secondaryAd->ShowAd(AdFinishDelegate::FromCallable(
                [request](AdFinishStatus secondaryStatus) { request->Answer(secondaryStatus); }, facade));
        },
        &owner));
}

}  // namespace game
