#pragma once
// A primary-network rewarded ad: when the player watches it through, the reward is earned
// first and closed follows; closing early yields only closed.

#include "sdk/PrimaryFullScreenAd.h"

namespace sdk {

class RewardedAd : public PrimaryFullScreenAd {
public:
    // Made by PrimaryAdNetwork::CreateRewardedAd; the network outlives its ad objects.
    RewardedAd(PrimaryAdNetwork& network, std::string unitId);

    engine::Event<std::string> OnAdFailedToShow;
    engine::Event<Reward> OnUserEarnedReward;

protected:
    AdDice& Dice() override;
    void ShowFailed(const std::string& message) override;
    void Ended(AdEnding ending) override;
};

}  // namespace sdk
