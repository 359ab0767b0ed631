/*
 * Creates the primary network's ad objects and owns what they share: the scheduler and screen
 * references and one set of dice per format. Ad objects belong to the caller and refer back to
 * this network, so it must outlive their use. Banners are also tracked weakly so that their states
 * can be listed.
 */
#include "sdk/PrimaryAdNetwork.h"

#include <algorithm>
#include <utility>

#include "sdk/BannerView.h"
#include "sdk/InterstitialAd.h"
#include "sdk/RewardedAd.h"
#include "sdk/SdkScheduler.h"

namespace sdk {

// Each format has its own dice, so extra banner loads do not shift the outcomes of rewarded loads.
// The default seed 7 gives 218, 219 and 220.
PrimaryAdNetwork::PrimaryAdNetwork(SdkScheduler& scheduler, AdScreen& screen, const SdkSettings& settings)
    : m_scheduler(scheduler),
      m_screen(screen),
      m_initLatency(settings.primaryInitLatency),
      m_bannerDice(settings.primaryBanner, settings.seed * 31 + 1),
      m_interstitialDice(settings.primaryInterstitial, settings.seed * 31 + 2),
      m_rewardedDice(settings.primaryRewarded, settings.seed * 31 + 3),
      m_self(std::make_shared<PrimaryAdNetwork*>(this)) {}

void PrimaryAdNetwork::Initialize(std::function<void()> onComplete) {
    std::weak_ptr<PrimaryAdNetwork*> weak = m_self;
    // The flag turns true only at delivery, just before onComplete, so the callback already sees
    // an initialised network. Destroying the network first cancels both.
    m_scheduler.After(m_initLatency, [weak, onComplete = std::move(onComplete)] {
        auto self = weak.lock();
        if (!self) return;
        (*self)->m_initialized = true;
        if (onComplete) onComplete();
    });
}

std::shared_ptr<BannerView> PrimaryAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                               AdPosition position) {
    auto view = std::make_shared<BannerView>(*this, unitId, size, position);
    // Creating a view is the only time expired entries are pruned; readers have to skip them until
    // then.
    std::erase_if(m_banners, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    m_banners.push_back(view);
    return view;
}

std::shared_ptr<InterstitialAd> PrimaryAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(*this, unitId);
}

std::shared_ptr<RewardedAd> PrimaryAdNetwork::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<RewardedAd>(*this, unitId);
}

std::vector<BannerState> PrimaryAdNetwork::Banners() const {
    std::vector<BannerState> out;
    // ReadBanners runs first and grows the vector; the resize then trims it to the number filled.
    out.resize(ReadBanners(out));
    return out;
}

// Returns how many leading entries are valid and never shrinks `out`, which keeps the old strings'
// storage for reuse. With three entries from before and one live banner it returns 1 and the size
// stays 3, so callers must ignore the rest.
size_t PrimaryAdNetwork::ReadBanners(std::vector<BannerState>& out) const {
    size_t n = 0;
    for (const auto& weak : m_banners) {
        const auto view = weak.lock();
        if (!view || view->IsDestroyed()) continue;
        if (n == out.size()) out.emplace_back();
        view->ReadState(out[n++]);
    }
    return n;
}

}  // namespace sdk
