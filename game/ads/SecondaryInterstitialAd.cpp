/*
 * Binds the shared full-screen adapter to the Android interstitial placement id, copied from the
 * settings.
 */
#include "ads/SecondaryInterstitialAd.h"

#include "ads/SdkParameters.h"

namespace game {

SecondaryInterstitialAd::SecondaryInterstitialAd(sdk::SecondaryAdNetwork& network,
                                                 const SdkParameters& parameters)
    : SecondaryFullScreenAd(network, parameters.SecondaryAndroidInterstitialId) {}

}  // namespace game
