/*
 * Joins the two networks' rewarded adapters behind one request, which AdFallback passes between
 * them. Awake creates both adapters or neither, so a check of primaryAd stands for both, and Start
 * can load only what Awake has made.
 */
#include "ads/AdRewarded.h"

#include "ads/AdServices.h"
#include "engine/core/Log.h"
#include "sdk/SdkSuite.h"

namespace game {

void AdRewarded::Awake() {
    const AdServices s = AdServices::Find(GetEngine(), "AdRewarded");
    if (!s.IsComplete()) return;
    primaryAd = std::make_unique<PrimaryRewardedAd>(s.sdks->Primary(), *s.parameters);
    secondaryAd = std::make_unique<SecondaryRewardedAd>(s.sdks->Secondary(), *s.parameters);
}

void AdRewarded::Start() {
    if (!primaryAd) return;
    primaryAd->LoadAd();
    secondaryAd->LoadAd();
}

void AdRewarded::ShowAd(AdFinishDelegate addelegate) {
    // Without adapters the caller still gets its status, at once and from inside this call.
    if (!primaryAd) {
        if (addelegate) addelegate(AdFinishStatus::Failed);
        return;
    }
    m_fallback.Show(*primaryAd, *secondaryAd, std::move(addelegate));
}

bool AdRewarded::Withdraw(const AdFinishDelegate& addelegate) {
    if (!m_fallback.Withdraw(addelegate)) return false;
    engine::Log::Info("AdRewarded: a request nobody waits for is withdrawn");
    return true;
}

}  // namespace game
