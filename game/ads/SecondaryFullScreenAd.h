#pragma once
// What the secondary network's interstitial and rewarded adapters share: a listener of the
// network for one placement, one pending request, the load and failure flags. They differ only
// in what a skipped ad means to the caller.

#include <string>

#include "ads/IFullScreenAd.h"
#include "ads/PendingAdRequest.h"
#include "sdk/SecondaryListener.h"

namespace sdk {
class SecondaryAdNetwork;
}

namespace game {

class SecondaryFullScreenAd : public IFullScreenAd, public sdk::SecondaryListener {
public:
    ~SecondaryFullScreenAd() override;

    void LoadAd() override;
    void DestoryAd() override {}
    void ShowAd(AdFinishDelegate addelegate) override;
    void Clean();
    // Keeps listening: the placement that loads meanwhile is ready for the next request.
    bool Withdraw(const AdFinishDelegate& addelegate) override;

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsStart(const std::string& placementId) override;
    void OnAdsFinish(const std::string& placementId, sdk::ShowResult result) override;

    bool IsLoading() const { return isLoading; }
    bool IsLoadFailed() const { return isLoadFailed; }
    bool HasPendingRequest() const { return adDelegate.IsPending(); }
    const std::string& AdUnitId() const { return adUnitId; }

protected:
    SecondaryFullScreenAd(sdk::SecondaryAdNetwork& network, std::string placementId);
    // The caller's status for an ad the player skipped.
    virtual AdFinishStatus SkippedStatus() const = 0;

private:
    void Show();

    sdk::SecondaryAdNetwork& m_network;
    PendingAdRequest adDelegate;
    bool isLoadFailed = false;
    bool isLoading = false;
    std::string adUnitId;
    // A show of ours is on screen: only its finish may answer the request.
    bool m_showing = false;
};

}  // namespace game
