#pragma once
// The rewarded facade, a component of the entry object: both networks load at its first
// frame; a request goes to the primary network and falls back to the secondary one.

#include <memory>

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

    PrimaryRewardedAd* Primary() const { return primaryAd.get(); }
    SecondaryRewardedAd* Secondary() const { return secondaryAd.get(); }

private:
    std::unique_ptr<PrimaryRewardedAd> primaryAd;
    std::unique_ptr<SecondaryRewardedAd> secondaryAd;
};

}  // namespace game
