/*
 * Connects the interstitial adapters of both networks to the shared fallback. Awake creates them
 * and Start loads both ahead of time, so the secondary need not begin loading only after a
 * failure.
 */
#include "ads/AdInterstitial.h"

#include "ads/AdServices.h"
#include "engine/core/Log.h"
#include "sdk/SdkSuite.h"

namespace game {

void AdInterstitial::Awake() {
    const AdServices s = AdServices::Find(GetEngine(), "AdInterstitial");
    // Both adapters are made together or not at all, so testing primaryAd covers both.
    if (!s.IsComplete()) return;
    primaryAd = std::make_unique<PrimaryInterstitialAd>(s.sdks->Primary(), *s.parameters);
    secondaryAd = std::make_unique<SecondaryInterstitialAd>(s.sdks->Secondary(), *s.parameters);
}

void AdInterstitial::Start() {
    if (!primaryAd) return;
    primaryAd->LoadAd();
    secondaryAd->LoadAd();
}

void AdInterstitial::ShowAd(AdFinishDelegate addelegate) {
    if (!primaryAd) {
        // The caller still gets its answer when there are no adapters.
        if (addelegate) addelegate(AdFinishStatus::Failed);
        return;
    }
    m_fallback.Show(*primaryAd, *secondaryAd, std::move(addelegate));
}

bool AdInterstitial::Withdraw(const AdFinishDelegate& addelegate) {
    if (!m_fallback.Withdraw(addelegate)) return false;
    engine::Log::Info("AdInterstitial: a request nobody waits for is withdrawn");
    return true;
}

}  // namespace game
