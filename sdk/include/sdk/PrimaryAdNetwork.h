#pragma once
// Stand-in for the primary ad network SDK: start-up, banner views (standard and medium
// rectangle, at the bottom of the screen), interstitial and rewarded ad objects. Everything it
// reports arrives through the main-thread queue. Main thread only; it outlives its ad objects.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/AdDice.h"
#include "sdk/PrimaryAdTypes.h"

namespace sdk {

class AdScreen;
class BannerView;
class InterstitialAd;
class RewardedAd;
class SdkScheduler;

class PrimaryAdNetwork {
public:
    PrimaryAdNetwork(SdkScheduler& scheduler, AdScreen& screen, const SdkSettings& settings);

    // The completion callback runs on the main thread once start-up is done.
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return m_initialized; }

    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);

    // Every banner view still alive and not destroyed, oldest first (for the overlay).
    std::vector<BannerState> Banners() const;
    // The same into the first entries of `out` (grown when short, never shrunk, so that every
    // entry keeps its strings' storage); returns how many it filled.
    size_t ReadBanners(std::vector<BannerState>& out) const;

    SdkScheduler& Scheduler() { return m_scheduler; }
    AdScreen& Screen() { return m_screen; }
    AdDice& BannerDice() { return m_bannerDice; }
    AdDice& InterstitialDice() { return m_interstitialDice; }
    AdDice& RewardedDice() { return m_rewardedDice; }

private:
    SdkScheduler& m_scheduler;
    AdScreen& m_screen;
    double m_initLatency;
    AdDice m_bannerDice;
    AdDice m_interstitialDice;
    AdDice m_rewardedDice;
    bool m_initialized = false;
    std::shared_ptr<PrimaryAdNetwork*> m_self;
    mutable std::vector<std::weak_ptr<BannerView>> m_banners;
};

}  // namespace sdk
