#pragma once
// The primary network's rewarded ad: like the interstitial, but the reward ends a request with
// Finished and a close before it with Skipped. Events from an ad object this adapter has
// already replaced are late: they are logged and answer nothing.

#include <memory>
#include <string>

#include "ads/IFullScreenAd.h"
#include "ads/PendingAdRequest.h"
#include "sdk/PrimaryAdTypes.h"

namespace sdk {
class RewardedAd;
class PrimaryAdNetwork;
}  // namespace sdk

namespace game {

class SdkParameters;

class PrimaryRewardedAd : public IFullScreenAd {
public:
    PrimaryRewardedAd(sdk::PrimaryAdNetwork& network, const SdkParameters& parameters);
    ~PrimaryRewardedAd() override;

    void LoadAd() override;
    void DestoryAd() override {}
    void ShowAd(AdFinishDelegate addelegate) override;
    void Clean() { adDelegate.Forget(); }
    bool Withdraw(const AdFinishDelegate& addelegate) override;

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(std::string message);
    void HandleRewardedAdFailedToShow(std::string message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(sdk::Reward reward);

    bool IsLoading() const { return isLoading; }
    bool IsLoadFailed() const { return isLoadFailed; }
    bool HasPendingRequest() const { return adDelegate.IsPending(); }
    const sdk::RewardedAd* Rewarded() const { return rewardedAd.get(); }

private:
    sdk::PrimaryAdNetwork& m_network;
    std::string m_unitId;
    std::shared_ptr<sdk::RewardedAd> rewardedAd;
    std::shared_ptr<sdk::RewardedAd> m_previous;  // kept until its show has ended
    PendingAdRequest adDelegate;
    bool isLoadFailed = false;
    bool isLoading = false;
};

}  // namespace game
