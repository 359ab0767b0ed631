#pragma once
// The rewarded facade, a component of the entry object: both networks load at its first
// frame; a request goes to the primary network and falls back to the secondary one.

#include <memory>

#include "ads/AdFallback.h"
#include "ads/AdFinishStatus.h"
#include "ads/PrimaryRewardedAd.h"
#include "ads/SecondaryRewardedAd.h"
#include "engine/core/Component.h"

namespace game {

class AdRewarded : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void ShowAd(AdFinishDelegate addelegate);
    // The caller no longer waits for the request it made with `addelegate`: nothing more
    // reaches it, and an ad still loading for it is kept for the next request, not shown.
    // False when its ad is already on screen (its status still comes) or nothing waits.
    bool Withdraw(const AdFinishDelegate& addelegate);

    PrimaryRewardedAd* Primary() const { return primaryAd.get(); }
    SecondaryRewardedAd* Secondary() const { return secondaryAd.get(); }

private:
    std::unique_ptr<PrimaryRewardedAd> primaryAd;
    std::unique_ptr<SecondaryRewardedAd> secondaryAd;
    AdFallback m_fallback{*this};
};

}  // namespace game
