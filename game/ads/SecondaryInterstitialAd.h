#pragma once
// The secondary network's interstitial placement: a skipped ad still counts as finished.

#include "ads/SecondaryFullScreenAd.h"

namespace game {

class SdkParameters;

class SecondaryInterstitialAd : public SecondaryFullScreenAd {
public:
    SecondaryInterstitialAd(sdk::SecondaryAdNetwork& network, const SdkParameters& parameters);

protected:
    AdFinishStatus SkippedStatus() const override { return AdFinishStatus::Finished; }
};

}  // namespace game
