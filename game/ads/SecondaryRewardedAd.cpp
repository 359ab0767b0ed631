/*
 * Binds the shared full-screen adapter to the Android rewarded placement id, copied from the
 * settings.
 */
#include "ads/SecondaryRewardedAd.h"

#include "ads/SdkParameters.h"

namespace game {

SecondaryRewardedAd::SecondaryRewardedAd(sdk::SecondaryAdNetwork& network, const SdkParameters& parameters)
    : SecondaryFullScreenAd(network, parameters.SecondaryAndroidRewardedId) {}

}  // namespace game
