/*
 * Supplies the rewarded ad's side of the shared full-screen flow, where an ad watched to
 * completion raises a reward and every ending raises a close.
 */
#include "sdk/RewardedAd.h"

#include "sdk/AdDice.h"
#include "sdk/PrimaryAdNetwork.h"

namespace sdk {

RewardedAd::RewardedAd(PrimaryAdNetwork& network, std::string unitId)
    : PrimaryFullScreenAd(network, std::move(unitId), AdFormat::Rewarded) {}

AdDice& RewardedAd::Dice() {
    return m_network.RewardedDice();
}

void RewardedAd::ShowFailed(const std::string& message) {
    Deliver(
        [message](PrimaryFullScreenAd& self) { static_cast<RewardedAd&>(self).OnAdFailedToShow(message); });
}

void RewardedAd::Ended(AdEnding ending) {
    const AdBehaviour& b = Dice().Behaviour();
    // Skipped and early-closed ads earn nothing. The reward is raised before the close, so a game
    // that settles on close already knows of it; with both duplicate settings on, the order is
    // reward, reward, close, close.
    if (ending == AdEnding::Completed) {
        const int times = b.duplicateReward ? 2 : 1;
        for (int i = 0; i < times; ++i)
            Deliver([](PrimaryFullScreenAd& self) {
                static_cast<RewardedAd&>(self).OnUserEarnedReward(Reward{});
            });
    }
    RaiseClosed(b.duplicateClosed);
}

}  // namespace sdk
