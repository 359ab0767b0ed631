#pragma once
// The secondary network's rewarded placement: a skipped ad pays nothing.

#include "ads/SecondaryFullScreenAd.h"

namespace game {

class SdkParameters;

class SecondaryRewardedAd : public SecondaryFullScreenAd {
public:
    SecondaryRewardedAd(sdk::SecondaryAdNetwork& network, const SdkParameters& parameters);

protected:
    AdFinishStatus SkippedStatus() const override { return AdFinishStatus::Skipped; }
};

}  // namespace game
