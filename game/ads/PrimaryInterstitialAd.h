#pragma once
// The primary network's interstitial: loaded ahead, shown on request, loaded again after use.
// A request made while a load runs waits for it. Events from an ad object this adapter has
// already replaced are late and change nothing.

#include <memory>
#include <string>

#include "ads/IFullScreenAd.h"
#include "ads/PendingAdRequest.h"

namespace sdk {
class InterstitialAd;
class PrimaryAdNetwork;
}  // namespace sdk

namespace game {

class SdkParameters;

class PrimaryInterstitialAd : public IFullScreenAd {
public:
    PrimaryInterstitialAd(sdk::PrimaryAdNetwork& network, const SdkParameters& parameters);
    ~PrimaryInterstitialAd() override;

    void LoadAd() override;
    void DestoryAd() override {}
    void ShowAd(AdFinishDelegate addelegate) override;
    void Clean() { adDelegate.Forget(); }
    bool Withdraw(const AdFinishDelegate& addelegate) override;

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string message);
    void HandleOnAdClosed();
    void HandleOnAdFailedToShow(std::string message);

    bool IsLoading() const { return isLoading; }
    bool IsLoadFailed() const { return isLoadFailed; }
    bool HasPendingRequest() const { return adDelegate.IsPending(); }
    const sdk::InterstitialAd* Interstitial() const { return interstitial.get(); }

private:
    sdk::PrimaryAdNetwork& m_network;
    std::string m_unitId;
    std::shared_ptr<sdk::InterstitialAd> interstitial;
    std::shared_ptr<sdk::InterstitialAd> m_previous;  // kept until its show has ended
    PendingAdRequest adDelegate;
    bool isLoadFailed = false;
    bool isLoading = false;
};

}  // namespace game
