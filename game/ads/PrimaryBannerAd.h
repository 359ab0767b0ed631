#pragma once
// The primary network's banners: a standard one and a large one (medium rectangle), each
// loaded anew on request unless a load of that size is running. The network shows a view by
// itself once it has loaded.

#include <memory>
#include <string>

#include "ads/IAdModel.h"
#include "ads/PendingAdRequest.h"

namespace sdk {
class BannerView;
class PrimaryAdNetwork;
}  // namespace sdk

namespace game {

class SdkParameters;

class PrimaryBannerAd : public IAdModel {
public:
    PrimaryBannerAd(sdk::PrimaryAdNetwork& network, const SdkParameters& parameters);
    ~PrimaryBannerAd() override;

    void LoadAd() override {}
    void DestoryAd() override;
    // Loads and shows a new standard banner; dropped unanswered while one is loading.
    void ShowAd(AdFinishDelegate addelegate) override;
    void ShowAdMax(AdFinishDelegate addelegate);
    void ShowAd(bool max);
    void HideAd(bool max);
    void Clean();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string message);
    void HandleOnAdClosed();
    void HandleOnAdLoaded_max();
    void HandleOnAdFailedToLoad_max(std::string message);
    void HandleOnAdClosed_max();

    bool IsLoading() const { return isLoading; }
    bool IsLoadingMax() const { return isLoading_max; }
    bool IsLoadFailed() const { return isLoadFailed; }
    bool IsLoadFailedMax() const { return isLoadFailed_max; }
    const sdk::BannerView* View(bool max) const { return max ? bannerView_max.get() : bannerView.get(); }

private:
    std::string UnitId() const;

    sdk::PrimaryAdNetwork& m_network;
    std::string m_unitId;
    std::string m_unitIdTest;

    std::shared_ptr<sdk::BannerView> bannerView;
    PendingAdRequest adDelegate;
    bool isLoadFailed = false;
    bool isLoading = false;
    std::shared_ptr<sdk::BannerView> bannerView_max;
    PendingAdRequest adDelegate_max;
    bool isLoadFailed_max = false;
    bool isLoading_max = false;
};

}  // namespace game
